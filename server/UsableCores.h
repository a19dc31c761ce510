#pragma once
// The cores this process may run on: its affinity mask, which taskset, a container or a job scheduler may
// have narrowed below the machine's count. Threads sized by the machine's count would crowd the cores left.

namespace backend {

unsigned UsableCores();

}  // namespace backend
