#pragma once
// How the C library's allocator grows its heaps while the program starts. A heap of a thread
// other than the first grows a page at a time, each page a system call that also holds up the
// other threads' page faults: the planner's read on its thread made some thousands of them for a
// busy planner (10,000 tasks), and the window waited for them.

namespace quillmark::app {

// Before any thread starts: each thread's heap is made writable whole when it is made (it takes
// no memory until it is written), and blocks of up to the largest size the allocator would learn
// to keep on its heaps come from them from the start, not from pages mapped for each of them.
void grow_heaps_for_start();

// Once the first frame is out: heaps made from here on start small again, and freed memory at
// their top goes back to the system as before.
void grow_heaps_as_usual();

}  // namespace quillmark::app
