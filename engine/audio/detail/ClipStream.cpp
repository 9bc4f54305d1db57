#include "engine/audio/detail/ClipStream.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "engine/audio/AudioClip.h"

namespace Engine {

ClipStream::ClipStream(std::shared_ptr<const AudioClip> clip)
    : mClip(std::move(clip)),
      mChannels(static_cast<std::size_t>(mClip->Channels())),
      mLength(mClip->Frames()) {
    assert(mClip->IsStreamed() && "only streamed clips are read a block at a time");
    std::string error;
    // The clip opened the same bytes when it was made; they do not change.
    mDecoder = OggStream::Open(mClip->Encoded(), error);
    assert(mDecoder != nullptr);
    // Room for what Fill keeps ready, twice: what has been played moves out only now and then.
    mReady.reserve(2 * (AheadFrames + 2 * BlockFrames) * mChannels);
}

std::size_t ClipStream::ReadyFrames() const {
    return (mReady.size() - mHead) / mChannels;
}

void ClipStream::Restart(std::size_t position) {
    mReady.clear();
    mHead = 0;
    mNext = position;
    mDecoded = position;
    if (mDecoder != nullptr && !mDecoder->Seek(position)) {
        // A stream that cannot seek there plays silence up to its end, then starts over.
        mDecoded = mLength;
    }
}

void ClipStream::DecodeBlock() {
    // What has been played goes once the next block would not fit, so the buffer never grows.
    if (mHead > 0 && mReady.size() + BlockFrames * mChannels > mReady.capacity()) {
        mReady.erase(mReady.begin(), mReady.begin() + static_cast<std::ptrdiff_t>(mHead));
        mHead = 0;
    }
    if (mDecoded >= mLength) {
        mDecoded = 0;
        if (mDecoder != nullptr && !mDecoder->Seek(0)) {
            mDecoder.reset();
        }
    }
    const std::size_t wanted = std::min(BlockFrames, mLength - mDecoded);
    const std::size_t at = mReady.size();
    mReady.resize(at + wanted * mChannels, 0.0f);
    const std::size_t got = mDecoder != nullptr ? mDecoder->Read(&mReady[at], wanted) : 0;
    if (got == 0) {
        // A damaged stream ends early: silence up to the length it told, so that every frame
        // stays where the voice expects it.
        std::fill(mReady.begin() + static_cast<std::ptrdiff_t>(at), mReady.end(), 0.0f);
        mDecoded += wanted;
        return;
    }
    mReady.resize(at + got * mChannels);
    mDecoded += got;
}

void ClipStream::Fill() {
    for (;;) {
        std::lock_guard lock(mMutex);
        if (ReadyFrames() >= AheadFrames) {
            return;
        }
        DecodeBlock();
    }
}

void ClipStream::Read(std::size_t position, float* out, std::size_t frames) {
    assert(position < mLength);
    std::lock_guard lock(mMutex);
    if (position != mNext) {
        Restart(position);
    }
    while (frames > 0) {
        if (ReadyFrames() == 0) {
            DecodeBlock();
            continue;
        }
        const std::size_t count = std::min(frames, ReadyFrames());
        const auto first = mReady.begin() + static_cast<std::ptrdiff_t>(mHead);
        std::copy(first, first + static_cast<std::ptrdiff_t>(count * mChannels), out);
        out += count * mChannels;
        mHead += count * mChannels;
        frames -= count;
        mNext = (mNext + count) % mLength;
    }
}

}  // namespace Engine
