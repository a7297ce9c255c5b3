// The eye of the scene: position, yaw/pitch orientation, and the view and projection matrices.
#pragma once

#include <glm/glm.hpp>

constexpr float degreesToRadians = 0.017453292f;

// The direction of `v` scaled to a largest component of magnitude 1 (`v` itself when zero): lengths, crosses
// and sums of it neither overflow for huge components nor vanish for tiny ones.
glm::vec3 scaledToUnitMax(const glm::vec3& v);

// The far plane a camera starts with; it must lie beyond the world's farthest point (Camera.cpp).
constexpr float defaultFarPlane = 500.0f;

class Camera {
  public:
    glm::vec3 position;
    glm::vec3 front;
    glm::vec3 up;
    glm::vec3 right;
    glm::vec3 worldUp{0.0f, 1.0f, 0.0f};
    float movementSpeed = 10.0f;
    float mouseSensitivity = 0.1f;
    float yaw = -90.0f;
    float pitch = 0.0f;
    float fov = 45.0f;
    float nearPlane = 0.1f;
    float farPlane = defaultFarPlane;
    float aspect = 0.0f; // the aspect ratio last given to getProjectionMatrix

    Camera(glm::vec3 position, glm::vec3 up, glm::vec3 front);

    // Mirrors the view direction about the horizontal plane, for the water reflection.
    virtual void invertPitch();

    void updateVectors();
    glm::mat4 getViewMatrix() const;
    glm::mat4 getProjectionMatrix(float aspectRatio);
    // (near, far, aspect, vertical field of view in radians), the shaders' "near_far".
    glm::vec4 getNearFar() const;
};
