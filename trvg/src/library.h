#pragma once

namespace trvg {

// The library's start procedure: runs once, when its first object is created.
void library_start();

}  // namespace trvg
