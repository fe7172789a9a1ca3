#pragma once

namespace r8 {

// Buffers of 1 MiB and more (full-window pictures and their decoding copies, render targets)
// are given back to the system when freed. The C library otherwise raises its threshold for
// mapping such blocks after the first is freed, and keeps the later ones in its heap, where a
// freed decoding copy stays resident for the rest of the run. Without effect where the C
// library has no such threshold.
void returnLargeBuffersToTheSystem();

// The threshold set, in bytes.
constexpr int kLargeBufferBytes = 1 << 20;

// All threads allocate from one heap. The C library otherwise gives a thread that finds the heap
// busy a heap of its own, which keeps its own free blocks and partly used pages: the scene's
// type loader, the picture decoder, the device worker and the pool threads each held one, for
// allocations that seldom meet. Without effect where the C library has no such setting.
void shareOneHeapAmongThreads();

} // namespace r8
