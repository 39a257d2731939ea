#pragma once
// Hands memory the allocator holds freed back to the system, after a scene change: the scene
// left freed its objects and pictures in many small pieces that the next one, needing other
// sizes, would not reuse. Does nothing where the allocator cannot.

namespace engine {

void ReturnFreedMemory();

}  // namespace engine
