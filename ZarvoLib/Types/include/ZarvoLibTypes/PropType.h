#pragma once
// One kind of prop (a building, lamppost, fence, tree, sign, barrel, money bag ...): its names,
// its models per damage state, its collision outline, the health and score of its three damage
// stages, how it reacts to impacts and what it leaves behind. A value: the prop type table fills
// one scratch record row by row through the setters and stores a copy of each finished row;
// runtime props keep a pointer to their table record and read the fields.

#include "VySTL/map.h"
#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "XnaFramework/Vector2.h"
#include "Z4Strings/StringId.h"
#include "ZarvoLibAudio/AudioDictionary.h"
#include "ZarvoLibRendering/DebrisTypes.h"

namespace ZarvoLib {

class PropImage {
public:
    // The model's path as the table gives it, without extension ("Props/Models/lamppost_street");
    // the prop manager loads and finds the model by exactly this path.
    vystl::wstring mModelName;
    // The two whole numbers the table gives with the path, as floats. Kept, never read.
    Microsoft::Xna::Framework::Vector2 mImagePoint;
};

class PropType {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;

    // The damage state a model is shown in; 3 is unused.
    enum EPropImage : int {
        E_NORMAL = 0,
        E_SLIGHT_DAMAGE = 1,
        // Also shown while the prop burns.
        E_FULL_DAMAGE = 2,
        E_SMASHED = 4,
        // What stays on the spot once the prop is smashed, exploded or destroyed.
        E_BASE = 5,
    };

    // The name becomes name followed by version (the heading suffix, "_000" to "_315", or
    // empty); the common name is name.
    void SetName(vystl::wstring name, vystl::wstring version);
    void SetFamilyName(vystl::wstring name) { mFamilyName = std::move(name); }
    void SetDisplayName(StringId::EStringId name) { meDisplayName = name; }
    void SetMoveable(bool moveable) { mbMoveable = moveable; }
    void SetSmashable(bool smashable) { mbSmashable = smashable; }
    void SetExplosive(bool explosive) { mbExplosive = explosive; }
    void SetLeavesCollisionWhenDestroyed(bool leaves) { mbLeavesCollisionWhenDestroyed = leaves; }
    // The health points of the undamaged, slight-damage and full-damage stages.
    void SetHealth(int undamaged, int slightDamage, int fullDamage);
    // The scores of reaching the slight-damage and full-damage stages and of destroying the prop.
    void SetScore(int slightDamage, int fullDamage, int destroyed);
    // Scores only the destruction.
    void SetScore(int destroyed) { SetScore(0, 0, destroyed); }
    // The prop's own blast when it explodes: radius in metres, force.
    void SetSmashbreaker(float radius, float force);
    void SetDestroyedAudio(AudioDictionary::EAudio audio, float volume);
    void SetDebrisType(EDebrisType::EDebrisType type) { meDebrisType = type; }
    void SetDebrisColour(EDebrisColourType::EDebrisColourType colour) { meDebrisColour = colour; }
    void SetAlphaBlend(bool blend) { mbAlphaBlend = blend; }
    // Each adds its state's model only while the state has none: the first model set stays
    // until ClearPropModels.
    void SetNormalModel(vystl::wstring model, int x, int y) { AddModel(E_NORMAL, std::move(model), x, y); }
    void SetSlightDamageModel(vystl::wstring model, int x, int y)
    {
        AddModel(E_SLIGHT_DAMAGE, std::move(model), x, y);
    }
    void SetFullDamageModel(vystl::wstring model, int x, int y)
    {
        AddModel(E_FULL_DAMAGE, std::move(model), x, y);
    }
    void SetSmashedModel(vystl::wstring model, int x, int y) { AddModel(E_SMASHED, std::move(model), x, y); }
    void SetBaseModel(vystl::wstring model, int x, int y) { AddModel(E_BASE, std::move(model), x, y); }
    // Appends a corner of the collision outline, in ground pixels around the placed position.
    void AddCollisionPoint(int x, int y);
    void ClearCollisionPoints() { maCollisionPoints.clear(); }
    void ClearPropModels() { maPropModels.clear(); }

    // A runtime prop's starting health: the three stages' health added up.
    int getTotalHealth() const { return miUndamagedHealth + miSlightDamageHealth + miFullDamageHealth; }
    const vystl::wstring& getCommonName() const { return mCommonName; }
    // The name without as many leading characters as the common name has: "_000" for
    // Lamppost_000; empty when the name is no longer than the common name.
    vystl::wstring GetVersion() const;
    // The name begins with exactly "building" or "Building".
    bool getIsBuilding() const;
    // An equal record with storage of its own.
    PropType Clone() const { return *this; }

    // The catalogue key: the common name and the version.
    vystl::wstring mName = u"unknown";
    // Shared by all headings of one kind of prop.
    vystl::wstring mCommonName;
    StringId::EStringId meDisplayName = StringId::EMPTY_STRING;
    // Kept and copied; nothing reads it.
    vystl::wstring mFamilyName;
    // Kilograms; no setter.
    float mfMass = 100.0f;
    vystl::map<EPropImage, PropImage> maPropModels;
    // In ground pixels (8 to the metre) around the placed position, in outline order.
    vystl::vector<Vector2> maCollisionPoints;
    // Explodes when its health runs out (at once when also smashable, otherwise after burning),
    // setting off its own blast.
    bool mbExplosive = false;
    // Keeps colliding once smashed, exploded or destroyed.
    bool mbLeavesCollisionWhenDestroyed = false;
    // False: vehicles cannot push it.
    bool mbMoveable = true;
    // Its smashed model replaces the normal one when its health runs out.
    bool mbSmashable = false;
    AudioDictionary::EAudio meDestroyedAudio = AudioDictionary::KI_NUM_ROWS;
    float mfDestroyedAudioVolume = 0.0f;
    int miSlightDamageScore = 0;
    int miFullDamageScore = 0;
    int miDestroyedScore = 0;
    int miUndamagedHealth = 0;
    int miSlightDamageHealth = 0;
    int miFullDamageHealth = 1;
    // Metres; also the size of the scorch mark a smashable explosive prop leaves.
    float mfSmashbreakerRadius = 15.0f;
    float mfSmashbreakerForce = 8000.0f;
    EDebrisColourType::EDebrisColourType meDebrisColour = EDebrisColourType::E_WHITE;
    EDebrisType::EDebrisType meDebrisType = EDebrisType::E_RUBBLE_SMALL;
    // Every model of a runtime prop of this type blends with its alpha.
    bool mbAlphaBlend = false;

private:
    void AddModel(EPropImage image, vystl::wstring model, int x, int y);
};

} // namespace ZarvoLib
