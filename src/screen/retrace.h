// Retrace-synchronised access to video memory, for colour adapters that show snow.
#pragma once

// Disables interrupts and waits for a retrace of the colour adapter (status port 3DAh).
// True when the wait found a vertical retrace, long enough for a burst of several units.
bool BeginRetraceAccess();
// Enables interrupts again after the access.
void EndRetraceAccess();
