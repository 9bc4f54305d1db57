/*
 * Plays the mixer's output through a Web Audio context. The constructor opens the context and
 * gives its processing node the address of mBuffer and the Pull function; each audio event then
 * has Pull fill the buffer with interleaved samples, which the script splits into left and right
 * channels. Update polls the context's state and attaches or detaches the mixer when that state
 * has changed.
 */
#include "engine/backends/web/WebAudioOutput.h"

#include <emscripten/emscripten.h>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

// About 43 ms at 48 kHz: frames of the page may be late, the sound must not break up.
constexpr int BufferFrames = 2048;

void Pull(float* out, int frames) {
    AudioMixer::Mix(out, static_cast<std::size_t>(frames));
}

using PullCallback = void (*)(float*, int);

// A handle (index into the page's list of contexts), or 0 when the page has no Web Audio.
EM_JS(int, OpenContext, (int sampleRate, int frames, float* buffer, PullCallback pull), {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context)
        return 0;
    var context;
    try {
        // The constructor can throw, for instance on a sample rate the browser does not support;
        // the caller then gets 0, as on a page without Web Audio.
        context = new Context({sampleRate : sampleRate});
    } catch (e) {
        return 0;
    }
    var node = context.createScriptProcessor(frames, 0, 2);
    node.onaudioprocess = function(event) {
        var output = event.outputBuffer;
        var count = output.length;
        wasmTable.get(pull)(buffer, count);
        // Taken after the pull, because wasm memory that grows during the call replaces HEAPF32.
        // The shift turns a byte address into a float index; frame 3 then reads samples 6 and 7.
        var samples = HEAPF32.subarray(buffer >> 2, (buffer >> 2) + count * 2);
        var left = output.getChannelData(0);
        var right = output.getChannelData(1);
        for (var i = 0; i < count; ++i) {
            left[i] = samples[2 * i];
            right[i] = samples[2 * i + 1];
        }
    };
    node.connect(context.destination);
    var resume = function() {
        if (!document.hidden)
            context.resume();
    };
    [ 'pointerdown', 'touchend', 'mousedown', 'keydown' ].forEach(
        function(type) { window.addEventListener(type, resume, true); });
    document.addEventListener(
        'visibilitychange', function() {
            if (document.hidden) {
                context.suspend();
            } else {
                resume();
            }
        });
    var contexts = Module['pellucorvaAudio'] = Module['pellucorvaAudio'] || [null];
    contexts.push(context);
    return contexts.length - 1;
});

// The handle must be an open one: slot 0 and closed slots hold null, which has no state to read.
EM_JS(int, IsRunning, (int handle),
      { return Module['pellucorvaAudio'][handle].state == 'running' ? 1 : 0; });

EM_JS(void, CloseContext, (int handle), {
    Module['pellucorvaAudio'][handle].close();
    Module['pellucorvaAudio'][handle] = null;
});

}  // namespace

// The node keeps the raw address of mBuffer, so the vector must not be resized while the context
// is open.
WebAudioOutput::WebAudioOutput() : mBuffer(BufferFrames * AudioMixer::Channels) {
    mContext = OpenContext(AudioMixer::SampleRate, BufferFrames, mBuffer.data(), Pull);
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
    const bool running = mContext != 0 && IsRunning(mContext) != 0;
    if (running == mAttached) {
        return;
    }
    // Remembered so that the mixer hears of changes only, and so that the destructor detaches just
    // when an attach is outstanding.
    mAttached = running;
    if (running) {
        AudioMixer::AttachDevice();
    } else {
        AudioMixer::DetachDevice();
    }
}

}  // namespace Engine
