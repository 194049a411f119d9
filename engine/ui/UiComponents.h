#pragma once

namespace engine {

// Registers every UI component type with the component factory under its
// type name ("Image", "Text", "Button", ...). Safe to call more than once.
void RegisterUiComponents();

}  // namespace engine
