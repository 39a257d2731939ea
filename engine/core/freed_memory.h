#pragma once
// Hands memory the allocator holds freed back to the system, after a scene change: the scene
// left freed its objects and pictures in many small pieces that the next one, needing other
// sizes, would not reuse. Does nothing where the allocator cannot.

namespace engine {

void ReturnFreedMemory();

/// Has every block of a megabyte or more (a music track, a picture's pixels, synthesis buffers)
/// mapped on its own, so freeing it gives its memory straight back to the system instead of
/// leaving a hole in the heap that the allocator keeps. Once, at the start of a run.
void MapLargeBlocksApart();

/// The process's resident memory in megabytes (0 where the system does not say), for the
/// measurements that check what was given back.
double ResidentMegabytes();

}  // namespace engine
