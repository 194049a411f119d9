#pragma once
#include "framework/resources/NormalPool.h"

namespace GameFrame {

// The window layer's name for the pool entry of a scene object made from a
// template: taken, it goes back under the parent it was returned from;
// returned, it waits inactive under the pool's root. One type, not two.
using UIFormInstance = NormalPoolObject;

}  // namespace GameFrame
