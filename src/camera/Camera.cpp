#include "camera/Camera.h"

#include "data/World.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

static_assert(defaultFarPlane > worldFarthestAlongAxis,
              "the open sea's end stays short of the far plane along the axes, from any eye");

glm::vec3 scaledToUnitMax(const glm::vec3& v) {
    const float largest = std::max(std::fabs(v.x), std::max(std::fabs(v.y), std::fabs(v.z)));
    return largest > 0.0f ? v / largest : v;
}

Camera::Camera(glm::vec3 position_, glm::vec3 up_, glm::vec3 front_)
    : position(position_), front(front_), up(up_) {
    updateVectors();
}

void Camera::invertPitch() {
    pitch = -pitch;
    updateVectors();
}

void Camera::updateVectors() {
    const float y = yaw * degreesToRadians;
    const float p = pitch * degreesToRadians;
    front = glm::normalize(glm::vec3(std::cos(y) * std::cos(p), std::sin(p), std::sin(y) * std::cos(p)));
    right = glm::normalize(glm::cross(front, worldUp));
    up = glm::normalize(glm::cross(right, front));
}

// The same matrix as lookAt(position, position + front, up), built about the origin and then moved: the
// sum would overflow for a huge front and lose a short one against a far position.
glm::mat4 Camera::getViewMatrix() const {
    const glm::mat4 orientation = glm::lookAt(glm::vec3(0.0f), scaledToUnitMax(front), up);
    return glm::translate(orientation, -position);
}

glm::mat4 Camera::getProjectionMatrix(float aspectRatio) {
    aspect = aspectRatio;
    return glm::perspective(fov * degreesToRadians, aspect, nearPlane, farPlane);
}

glm::vec4 Camera::getNearFar() const {
    return {nearPlane, farPlane, aspect, fov * degreesToRadians};
}
