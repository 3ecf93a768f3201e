#include "ZarvoLibTypes/PropTypes.h"

#include <cstdio>

#include "VyStdC/Integer.h"
#include "VyStdC/Strlcpy3Class.h"
#include "VyText/StringHelpers.h"
#include "XnaFramework/MathHelper.h"
#include "XnaFramework/Matrix.h"
#include "Z4Language/StringUtils.h"

namespace ZarvoLib {

vystl::map<vystl::wstring, PropType> PropTypes::maTypes;
PropType PropTypes::mType;
vystl::vector<vystl::wstring> PropTypes::maRotationExtensions;

void PropTypes::Construct()
{
    SetRotationExtensions();
    SetTypes();
    AddRotated3DTypes();
}

void PropTypes::SetRotationExtensions()
{
    maRotationExtensions.clear();
    for (int angle = 45; angle < 360; angle += 45) {
        char16_t digits[16];
        Vy::StdC::I32toa(angle, digits, 10);
        vystl::wstring extension = u"_";
        extension += System::StringUtils::PadLeft(digits, 3, u'0');
        maRotationExtensions.push_back(extension);
    }
}

void PropTypes::AddProp()
{
    maTypes.insert({mType.mName, mType});
    mType = mType.Clone();
    mType.ClearCollisionPoints();
    mType.SetAlphaBlend(false);
}

void PropTypes::AddRotated3DTypes()
{
    using Microsoft::Xna::Framework::MathHelper;
    using Microsoft::Xna::Framework::Matrix;
    using Microsoft::Xna::Framework::Vector2;

    // Every kind in every heading: a heading the table already has is taken out and put back
    // with its outline turned like the others; the first entry of a common name (in name order)
    // supplies the copies.
    // A variant's name is the table key it replaces or the common name with the heading, so the
    // names already pending are looked up by name, before any copy is made.
    vystl::vector<PropType> pending;
    vystl::set<vystl::wstring> pendingNames;
    vystl::vector<vystl::wstring> removals;
    for (const auto& [name, type] : maTypes) {
        const vystl::wstring common = type.getCommonName();
        for (const vystl::wstring& extension : maRotationExtensions) {
            const vystl::wstring variantName = common + extension;
            const auto existing = maTypes.find(variantName);
            if (existing != maTypes.end())
                removals.push_back(variantName);
            if (!pendingNames.insert(variantName).second)
                continue;
            if (existing != maTypes.end()) {
                pending.push_back(existing->second.Clone());
            } else {
                pending.push_back(type.Clone());
                pending.back().SetName(common, extension);
            }
        }
    }
    for (const vystl::wstring& name : removals)
        maTypes.erase(name);

    for (PropType& variant : pending) {
        // A kind named without a heading (money_bag_000, manhole_cover) has no "_000" entry to
        // turn from and keeps its own outline.
        const auto base = maTypes.find(variant.getCommonName() + u"_000");
        if (base != maTypes.end()) {
            vystl::wstring digits = variant.GetVersion();
            digits = System::StringUtils::Replace(digits, u"_", u"");
            const float angle = static_cast<float>(Vy::Text::AtoI32(digits.c_str()));
            const Matrix rotation = Matrix::CreateRotationZ(MathHelper::ToRadians(angle));
            variant.ClearCollisionPoints();
            for (const Vector2& point : base->second.maCollisionPoints)
                variant.maCollisionPoints.push_back(Vector2::Transform(point, rotation));
        }
        mType = std::move(variant);
        AddProp();
    }
}

PropType* PropTypes::FindPropType(const vystl::wstring& name)
{
    const auto found = maTypes.find(name);
    if (found != maTypes.end())
        return &found->second;
    // Stage data naming a type the catalogue lacks: said once, and the placement is skipped.
    static vystl::set<vystl::wstring> sReported;
    if (sReported.insert(name).second)
        std::fprintf(stderr, "Prop type '%s' not found\n", Vy::StdC::Strlcpy<vystl::string>(name).c_str());
    return nullptr;
}

void PropTypes::GetAllPropTypes(vystl::vector<PropType*>& types)
{
    for (auto& entry : maTypes)
        types.push_back(&entry.second);
}

} // namespace ZarvoLib
