#pragma once

#include <array>
#include <optional>
#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/theme/CachedLayer.h"
#include "ui/theme/KnobGeometry.h"

// Cached pictures that belong to one component but are painted by the shared
// look and feel (a knob's machined body, say). They live in the component's
// properties, so they go when the component goes.
class ComponentPaintCache : public juce::ReferenceCountedObject
{
public:
    static constexpr int numLayers = 3;

    // The cache of a component, made on first use.
    static ComponentPaintCache& of (juce::Component& component)
    {
        static const juce::Identifier property ("kestramonPaintCache");
        auto& properties = component.getProperties();
        if (auto* existing = dynamic_cast<ComponentPaintCache*> (properties[property].getObject()))
            return *existing;
        auto* cache = new ComponentPaintCache();
        properties.set (property, juce::var (cache));
        return *cache;
    }

    CachedLayer& layer (int index) { return layers[(size_t) juce::jlimit (0, numLayers - 1, index)]; }

    // Paths rebuilt on every paint, kept so that their storage is reused.
    juce::Path& scratchPath (int index) { return paths[(size_t) juce::jlimit (0, numPaths - 1, index)]; }
    static constexpr int numPaths = 4;

    // A knob's places, worked out again only when `key` (its size and shape) changes.
    template <typename MakeGeometry>
    const KnobGeometry& knobGeometry (juce::int64 key, MakeGeometry&& make)
    {
        if (! knob.has_value() || key != knobGeometryKey)
        {
            knob = make();
            knobGeometryKey = key;
        }
        return *knob;
    }

private:
    ComponentPaintCache() = default;
    std::array<CachedLayer, numLayers> layers;
    std::array<juce::Path, numPaths> paths;
    std::optional<KnobGeometry> knob;
    juce::int64 knobGeometryKey = 0;
};
