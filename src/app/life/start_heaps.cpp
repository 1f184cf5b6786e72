#include "app/life/start_heaps.hpp"

#include <malloc.h>

namespace quillmark::app {
namespace {

// The allocator's own limits on 64-bit Linux: a thread's heap is at most 64 MiB, and the size
// from which blocks are mapped on their own rises to at most 32 MiB as it learns.
constexpr int kThreadHeap = 64 << 20;
constexpr int kMappedFrom = 32 << 20;
// The allocator's default pad.
constexpr int kUsualPad = 128 << 10;

}  // namespace

void grow_heaps_for_start() {
  // Either setting is a hint; the allocator works as before when it refuses one.
  mallopt(M_MMAP_THRESHOLD, kMappedFrom);
  mallopt(M_TOP_PAD, kThreadHeap);
}

void grow_heaps_as_usual() { mallopt(M_TOP_PAD, kUsualPad); }

}  // namespace quillmark::app
