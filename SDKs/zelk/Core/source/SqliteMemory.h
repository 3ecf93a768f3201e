#pragma once
// SQLite's own memory (its connections, page caches, statements, sorts and column texts) served
// from a pool taken once (fnd/MemoryPool.h), so that the telemetry store's work in a frame of play
// makes no heap call inside the library. What the pool cannot serve goes to the heap.

#include "fnd/MemoryPool.h"

namespace zelk {

// Gives SQLite the pool, once, before its first use in the process; every entry of the telemetry
// store into SQLite calls it first. Should SQLite have been started already by other code, or
// refuse the pool, it keeps the heap and false is returned.
bool serveSqliteMemory();
// The pool's figures (all zero until serveSqliteMemory has run).
fnd::MemoryPool::Figures sqliteMemory();

} // namespace zelk
