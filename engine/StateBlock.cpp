/*
 * Writes the state as XML in the framework's binary form, and reads a block back by checking the
 * header, cutting the text at the declared length or its first zero byte, then running byte scans
 * before the framework's XML parser sees it. The size limit, nesting depth, processing-instruction
 * check and UTF-8 check each refuse a block with null. The depth and processing-instruction scans
 * walk the raw bytes and build no tree, so a refused block is never parsed.
 */
#include "engine/StateBlock.h"

#include <cstring>

void StateBlock::write (const juce::XmlElement& xml, juce::MemoryBlock& destData)
{
    juce::AudioProcessor::copyXmlToBinary (xml, destData);
}

int StateBlock::nestingDepth (const char* text, size_t length, int limit)
{
    // Bounds-checked prefix test: a token that would run past `length` never matches.
    auto startsWith = [&] (size_t at, const char* token)
    {
        const auto n = std::strlen (token);
        return at + n <= length && std::memcmp (text + at, token, n) == 0;
    };
    // Returns the index just after the token's end, or `length` when the token never closes, which
    // ends the outer loop.
    auto skipPast = [&] (size_t from, const char* token) -> size_t
    {
        const auto n = std::strlen (token);
        for (size_t k = from; k + n <= length; ++k)
            if (std::memcmp (text + k, token, n) == 0)
                return k + n;
        return length;
    };

    int depth = 0, deepest = 0;
    size_t i = 0;
    while (i < length)
    {
        if (text[i] != '<') { ++i; continue; }

        // Comments, CDATA, processing instructions and declarations are skipped whole, so a '<'
        // inside them is not counted as a tag.
        if (startsWith (i, "<!--"))          i = skipPast (i + 4, "-->");
        else if (startsWith (i, "<![CDATA[")) i = skipPast (i + 9, "]]>");
        else if (startsWith (i, "<?"))        i = skipPast (i + 2, "?>");
        else if (startsWith (i, "<!"))        i = skipPast (i + 2, ">");
        else if (startsWith (i, "</"))
        {
            // A stray closing tag cannot push the depth below zero.
            depth = juce::jmax (0, depth - 1);
            i = skipPast (i + 2, ">");
        }
        else
        {
            // An opening tag: find its end outside quoted attribute values.
            char quote = 0;
            size_t k = i + 1;
            for (; k < length; ++k)
            {
                const char c = text[k];
                if (quote != 0) { if (c == quote) quote = 0; }
                else if (c == '"' || c == '\'') quote = c;
                else if (c == '>') break;
            }
            // A tag with no closing '>' inside the text counts as an opening tag.
            const bool selfClosing = k < length && k > i + 1 && text[k - 1] == '/';
            if (! selfClosing)
            {
                // Example "<a><b/></a>": a makes depth 1, b (self-closing) makes deepest 2, </a>
                // returns to 0; the result is 2.
                deepest = juce::jmax (deepest, ++depth);
                // Stops at limit + 1, which the caller's "> limit" test refuses.
                if (deepest > limit)
                    return deepest;
            }
            else
            {
                deepest = juce::jmax (deepest, depth + 1);
            }
            i = k + 1;
        }
    }
    return deepest;
}

bool StateBlock::hasProcessingInstructionInsideRoot (const char* text, size_t length)
{
    size_t i = 0;
    // Finds the root's start: the first '<' not followed by '?' or '!', so the prolog's
    // declaration and comments are passed over.
    for (; i + 1 < length; ++i)
        if (text[i] == '<' && text[i + 1] != '?' && text[i + 1] != '!')
            break;
    // Any later "<?" counts, even inside a comment, CDATA or attribute value, so such blocks are
    // refused too.
    for (; i + 1 < length; ++i)
        if (text[i] == '<' && text[i + 1] == '?')
            return true;
    return false;
}

std::unique_ptr<juce::XmlElement> StateBlock::read (const void* data, int sizeInBytes)
{
    // The header is 8 bytes (magic, then length), so at least one text byte must follow.
    if (data == nullptr || sizeInBytes <= 8)
        return nullptr;

    const auto* bytes = static_cast<const char*> (data);
    if (juce::ByteOrder::littleEndianInt (bytes) != magic)
        return nullptr;

    const auto declaredLength = (int) juce::ByteOrder::littleEndianInt (bytes + 4);
    if (declaredLength <= 0)
        return nullptr;

    const char* text = bytes + 8;
    // The text never extends past the block: a 100-byte block declaring 200 gives 92 bytes.
    const auto available = (size_t) juce::jmin (sizeInBytes - 8, declaredLength);
    const auto* zero = static_cast<const char*> (std::memchr (text, 0, available));
    // The final zero byte, or any earlier one, ends the text.
    const auto length = zero != nullptr ? (size_t) (zero - text) : available;

    if (length > (size_t) maxTextBytes || nestingDepth (text, length, maxNestingDepth) > maxNestingDepth
        || hasProcessingInstructionInsideRoot (text, length))
        return nullptr;

    // The framework decodes a malformed UTF-8 sequence by its lead byte alone, and
    // its XML parser then reads past the end of the text.
    if (! juce::CharPointer_UTF8::isValidString (text, (int) length))
        return nullptr;

    return juce::XmlDocument::parse (juce::String::fromUTF8 (text, (int) length));
}
