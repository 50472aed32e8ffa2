#pragma once

namespace tavelin {

// Start-up setting of the C allocator, called first thing by every program
// of the app (the app, the command-line client, the benchmarks).
//
// Reading a reply frees and reallocates several megabytes at once (the
// parser's output, the records, their strings). By default the C library
// gives such memory back to the system as soon as it is free and maps it
// in again for the next reply; each fresh page then costs a fault, and on a
// virtualised or mobile CPU those faults cost far more than decoding the
// reply itself. The process therefore keeps up to 16 MB of freed memory for
// reuse, and serves blocks up to 4 MB from that memory instead of mapping
// each one separately. Does nothing where the C library has no such knobs.
void tuneAllocator();

} // namespace tavelin
