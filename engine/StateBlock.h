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
    // is too large, nests too deep, holds a processing instruction inside
    // the root element, is not valid UTF-8 or is not XML.
    static std::unique_ptr<juce::XmlElement> read (const void* data, int sizeInBytes);

    // True when a processing instruction ("<?") follows the start of the root
    // element. The framework's XML parser loops for ever on one that is followed
    // by text inside an element; blocks this program writes never contain one.
    static bool hasProcessingInstructionInsideRoot (const char* text, size_t length);

    // The deepest element nesting of an XML text, counted without building a tree;
    // stops counting once `limit` is passed.
    static int nestingDepth (const char* text, size_t length, int limit);
};
