#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The binary state block: magic 0x21324356, little-endian text length, UTF-8
// XML, a final zero byte. Reading refuses anything that could hurt the host.
class StateBlock
{
public:
    static constexpr juce::uint32 magic = 0x21324356;
    static constexpr int maxTextBytes = 16 * 1024 * 1024;
    static constexpr int maxNestingDepth = 64;

    static void write (const juce::XmlElement& xml, juce::MemoryBlock& destData);

    // Null for a block that is too short, has a wrong magic number or length,
    // is too large, nests too deep or is not XML.
    static std::unique_ptr<juce::XmlElement> read (const void* data, int sizeInBytes);

    // The deepest element nesting of an XML text, counted without building a tree;
    // stops counting once `limit` is passed.
    static int nestingDepth (const char* text, size_t length, int limit);
};
