#pragma once
// What the lighting mixer asks of the gameplay features each step: whether a feature of a given
// key is active, and whether a finale super feature of a given name plays. The features, which
// sit above the lighting, implement it; the view gives it to the mixer when the program starts
// (LightingMixer::SetFeatureQuery, through AssetUpCalls).

#include "VySTL/string.h"

namespace ZarvoLib {

class ILightingFeatureQuery {
public:
    virtual bool IsFeatureActive(const vystl::wstring& key) const = 0;
    virtual bool IsSuperFeaturePlaying(const vystl::wstring& name) const = 0;

protected:
    ~ILightingFeatureQuery() = default;
};

} // namespace ZarvoLib
