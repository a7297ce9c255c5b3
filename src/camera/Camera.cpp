#include "camera/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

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

glm::mat4 Camera::getViewMatrix() const {
    return glm::lookAt(position, position + front, up);
}

glm::mat4 Camera::getProjectionMatrix(float aspectRatio) {
    aspect = aspectRatio;
    return glm::perspective(fov * degreesToRadians, aspect, nearPlane, farPlane);
}

glm::vec4 Camera::getNearFar() const {
    return {nearPlane, farPlane, aspect, fov * degreesToRadians};
}
