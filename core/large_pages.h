// The heap on large pages for the threads a run starts, as
// UseLargePagesForHeap (zelkit.h) puts the main thread's.
#pragma once

namespace zelkit {

// First thing on a thread that a run starts: the part of the heap that this
// thread allocates from (glibc gives each thread its own) hands out memory
// on 2 MiB pages too, once the process asked for them. Without it, a thread
// that reads a long text faults in each 4 KiB page anew: the comparison of
// two 8 MiB sections took about 15,000 such faults on its second thread.
// Does nothing in a process that did not ask, and on the page.
void UseLargePagesForThisThread();

}  // namespace zelkit
