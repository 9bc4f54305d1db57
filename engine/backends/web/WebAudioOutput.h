#pragma once

#include <vector>

namespace Engine {

// The page's speakers: a Web Audio context fed from the mixer on the page's one thread. Where
// the browser has audio worklets, the frame loop mixes a block each frame and posts it to a
// worklet node that plays it; elsewhere a ScriptProcessorNode pulls the mixer between frames.
// Browsers start audio only after a gesture: the context is resumed on the first press or key,
// and until it runs the frame loop advances the mixer as in silent runs, so that sounds played
// before do not pile up. The context rests (suspended) while the page is hidden and while the
// mix cannot be heard — the sound switch off, nothing playing — and wakes when it can again.
class WebAudioOutput {
public:
    WebAudioOutput();
    ~WebAudioOutput();
    WebAudioOutput(const WebAudioOutput&) = delete;
    WebAudioOutput& operator=(const WebAudioOutput&) = delete;

    // Once a frame, after the frame's audio stage: wakes or rests the context, hands the
    // mixer to it while it runs (and back when not), and tops up the worklet's queue.
    void Update();

private:
    void Feed();

    int mContext = 0;
    bool mAttached = false;
    bool mWanted = false;
    double mLastAudibleAt = -1.0;
    std::vector<float> mBuffer;
};

}  // namespace Engine
