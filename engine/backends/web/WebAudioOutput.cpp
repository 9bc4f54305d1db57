#include "engine/backends/web/WebAudioOutput.h"

#include <emscripten/emscripten.h>

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

// What the worklet holds queued: about 64 ms at 48 kHz, some four frames of the page, so that
// a late frame does not break the sound up.
constexpr int QueuedFrames = 3072;
// The old node's block, about 43 ms.
constexpr int PulledFrames = 2048;
// Silence this long (seconds) before the context rests: a pause between two effects is not one.
constexpr double RestAfter = 1.0;

void Pull(float* out, int frames) {
    AudioMixer::Mix(out, static_cast<std::size_t>(frames));
}

using PullCallback = void (*)(float*, int);

// The JavaScript is left as written: the formatter would break it.
// clang-format off
// A handle (index into the page's list of outputs), or 0 when the page has no Web Audio.
EM_JS(int, OpenContext, (int sampleRate, int frames, float* buffer, PullCallback pull), {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context)
        return 0;
    var context;
    try {
        context = new Context({sampleRate: sampleRate});
    } catch (e) {
        return 0;
    }
    var output = {context: context, kind: null, node: null, posted: 0, wanted: false};

    // The old way, where a worklet cannot be had: the browser pulls the mixer between frames.
    function pullThroughScriptProcessor() {
        var node = context.createScriptProcessor(frames, 0, 2);
        node.onaudioprocess = function(event) {
            var out = event.outputBuffer;
            var count = out.length;
            wasmTable.get(pull)(buffer, count);
            var samples = HEAPF32.subarray(buffer >> 2, (buffer >> 2) + count * 2);
            var left = out.getChannelData(0);
            var right = out.getChannelData(1);
            for (var i = 0; i < count; ++i) {
                left[i] = samples[2 * i];
                right[i] = samples[2 * i + 1];
            }
        };
        node.connect(context.destination);
        output.node = node;
        output.kind = 'script';
    }
    // Runs in the audio thread: plays the interleaved blocks the page posts, silence when
    // none is there.
    function mixerProcessor() {
        class Mixer extends AudioWorkletProcessor {
            constructor() {
                super();
                this.blocks = [];
                this.offset = 0;
                this.port.onmessage = (event) => this.blocks.push(event.data);
            }
            process(inputs, outputs) {
                var left = outputs[0][0];
                var right = outputs[0][1];
                var i = 0;
                while (i < left.length && this.blocks.length > 0) {
                    var block = this.blocks[0];
                    while (i < left.length && this.offset < block.length) {
                        left[i] = block[this.offset++];
                        right[i] = block[this.offset++];
                        ++i;
                    }
                    if (this.offset >= block.length) {
                        this.blocks.shift();
                        this.offset = 0;
                    }
                }
                return true;
            }
        }
        registerProcessor('pellucorva-mixer', Mixer);
    }
    if (context.audioWorklet && typeof AudioWorkletNode == 'function') {
        var source = new Blob(['(' + mixerProcessor.toString() + ')()'],
                              {type: 'application/javascript'});
        context.audioWorklet.addModule(URL.createObjectURL(source))
            .then(function() {
                var node = new AudioWorkletNode(context, 'pellucorva-mixer',
                                                {numberOfInputs: 0, outputChannelCount: [2]});
                node.connect(context.destination);
                output.node = node;
                output.posted = Math.round(context.currentTime * context.sampleRate);
                output.kind = 'worklet';
            })
            .catch(pullThroughScriptProcessor);
    } else {
        pullThroughScriptProcessor();
    }

    var settle = function() {
        if (output.wanted && !document.hidden) {
            context.resume();
        } else if (context.state == 'running') {
            context.suspend();
        }
    };
    output.settle = settle;
    ['pointerdown', 'touchend', 'mousedown', 'keydown'].forEach(
        function(type) { window.addEventListener(type, settle, true); });
    document.addEventListener('visibilitychange', settle);
    var outputs = Module['pellucorvaAudio'] = Module['pellucorvaAudio'] || [null];
    outputs.push(output);
    return outputs.length - 1;
});
// clang-format on

// 0 while the context does not play: not yet unlocked by a gesture, resting, or its node not
// yet made; 1 with the worklet, 2 with the old node.
EM_JS(int, RunningKind, (int handle), {
    var output = Module['pellucorvaAudio'][handle];
    if (output.context.state != 'running' || !output.node)
        return 0;
    return output.kind == 'worklet' ? 1 : 2;
});

EM_JS(void, SetWanted, (int handle, int wanted), {
    var output = Module['pellucorvaAudio'][handle];
    output.wanted = wanted != 0;
    output.settle();
});

// Frames the worklet still has to play of what was posted.
EM_JS(int, Queued, (int handle), {
    var output = Module['pellucorvaAudio'][handle];
    var played = Math.round(output.context.currentTime * output.context.sampleRate);
    // It played silence where the queue ran dry: what comes next starts now.
    output.posted = Math.max(output.posted, played);
    return output.posted - played;
});

EM_JS(void, Post, (int handle, const float* samples, int frames), {
    var output = Module['pellucorvaAudio'][handle];
    var block = HEAPF32.slice(samples >> 2, (samples >> 2) + frames * 2);
    output.node.port.postMessage(block, [block.buffer]);
    output.posted += frames;
});

EM_JS(void, CloseContext, (int handle), {
    Module['pellucorvaAudio'][handle].context.close();
    Module['pellucorvaAudio'][handle] = null;
});

}  // namespace

WebAudioOutput::WebAudioOutput()
    : mBuffer(static_cast<std::size_t>(std::max(QueuedFrames, PulledFrames)) *
              AudioMixer::Channels) {
    mContext = OpenContext(AudioMixer::SampleRate, PulledFrames, mBuffer.data(), Pull);
    if (mContext == 0) {
        Log::Warning("[WebAudioOutput] no sound: the page has no Web Audio");
    }
}

WebAudioOutput::~WebAudioOutput() {
    if (mContext != 0) {
        CloseContext(mContext);
    }
    if (mAttached) {
        AudioMixer::DetachDevice();
    }
}

void WebAudioOutput::Update() {
    if (mContext == 0) {
        return;
    }
    const double now = emscripten_get_now() / 1000.0;
    if (AudioMixer::IsAudible()) {
        mLastAudibleAt = now;
    }
    const bool wanted = mLastAudibleAt >= 0.0 && now - mLastAudibleAt < RestAfter;
    if (wanted != mWanted) {
        mWanted = wanted;
        SetWanted(mContext, wanted ? 1 : 0);
    }
    const int kind = RunningKind(mContext);
    const bool running = kind != 0;
    if (running != mAttached) {
        mAttached = running;
        if (running) {
            AudioMixer::AttachDevice();
        } else {
            AudioMixer::DetachDevice();
        }
    }
    if (kind == 1) {
        Feed();
    }
}

void WebAudioOutput::Feed() {
    const int frames = std::min(QueuedFrames - Queued(mContext), QueuedFrames);
    if (frames <= 0) {
        return;
    }
    AudioMixer::Mix(mBuffer.data(), static_cast<std::size_t>(frames));
    Post(mContext, mBuffer.data(), frames);
}

}  // namespace Engine
