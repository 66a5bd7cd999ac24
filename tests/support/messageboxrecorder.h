// Answers every message box at once and keeps what it was asked to show.
#pragma once

#include "platform/messagebox.h"

#include <vector>

class MessageBoxRecorder {
public:
    MessageBoxRecorder()
    {
        platform::setMessageBoxSeam([this](const platform::MessageBoxRequest &request) {
            boxes.push_back(request);
            if (onShow)
                onShow(request);
        });
    }
    ~MessageBoxRecorder() { platform::setMessageBoxSeam({}); }
    MessageBoxRecorder(const MessageBoxRecorder &) = delete;
    MessageBoxRecorder &operator=(const MessageBoxRecorder &) = delete;

    std::vector<platform::MessageBoxRequest> boxes;
    // Runs while a box is "open", for tests of what happens under it.
    std::function<void(const platform::MessageBoxRequest &)> onShow;
};
