#pragma once

// The process entry: builds the globals, starts the toolkit module, runs the start-up and ends
// the process with code 0. Never returns.
[[noreturn]] void RunProgram();
