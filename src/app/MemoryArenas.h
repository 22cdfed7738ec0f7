#pragma once

// Limits glibc's malloc to a few arenas for the whole process. Called before anything starts a
// thread. Returns argc unchanged, so that it can run ahead of QApplication's constructor.
int& limitMemoryArenas(int& argc);
