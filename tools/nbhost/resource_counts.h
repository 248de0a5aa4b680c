// How many system objects the process holds, for checks that a plug-in gives
// back what it takes. Windows answers GetGuiResources and GetProcessHandleCount;
// Wine answers 0 to both, so there GDI objects are counted one by one and kernel
// handles from the system's list of open handles.
#pragma once
#include <string>

namespace nbhost {

struct ResourceCounts {
  int GdiObjects = 0;     // pens, brushes, fonts, bitmaps, regions, device contexts
  int Windows = 0;        // of this process: top-level, children and message-only
  int Carets = 0;         // 0 or 1: a thread has at most one
  int KernelHandles = 0;  // files, events, mappings, threads, ...; -1 when unknown
};

ResourceCounts CountResources();

// "gdi N, windows N, carets N, kernel handles N".
std::string ResourceText(const ResourceCounts& counts);

}  // namespace nbhost
