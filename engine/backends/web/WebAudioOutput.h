#pragma once

#include <vector>

namespace Engine {

// The page's speakers: a Web Audio context whose processing node pulls the mixer. The browser
// calls that node on the page's one thread, between frames, so the mixer runs without threads.
// Browsers start audio only after a gesture: the context is resumed on the first press or key,
// and until it runs the frame loop advances the mixer as in silent runs, so that sounds played
// before do not pile up. A hidden page is silent.
class WebAudioOutput {
public:
    WebAudioOutput();
    ~WebAudioOutput();
    WebAudioOutput(const WebAudioOutput&) = delete;
    WebAudioOutput& operator=(const WebAudioOutput&) = delete;

    // Once a frame: hands the mixer to the page's audio while that runs, and back when not.
    void Update();

private:
    int mContext = 0;
    bool mAttached = false;
    std::vector<float> mBuffer;
};

}  // namespace Engine
