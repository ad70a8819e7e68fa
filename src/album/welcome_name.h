#pragma once

// The body of the welcome thread: greets the user on welcomeLabel with the name of the own
// album ("欢迎您，" alone when the answer has none).
void ShowWelcomeName();
