// Message boxes on a display nobody sees: while a call runs, a watcher thread reads each message box the
// calling thread shows (its caption and its text) and answers it with OK, so that the call returns and the
// shell can write what the box said.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct AnsweredBox {
    std::wstring caption;
    std::wstring text;
};

// Runs call on this thread and returns the boxes it showed, in order; each was answered with OK.
std::vector<AnsweredBox> AnswerBoxesDuring(const std::function<void()>& call);
