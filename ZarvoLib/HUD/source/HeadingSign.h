#pragma once
// A horizontal sign that grows with its one line of localised text: a left cap, a middle piece
// stretched to the text and a right cap, with a half-transparent shading layer of the same three
// pieces over them. The pieces span the text width plus 60 pixels; the text starts 25 pixels from
// the left edge and 10 from the top. It changes only when a setter is called. Main thread only.

#include <utility>

#include "VySTL/string.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "Z4Gt2d/CGt2dObjectText.h"

namespace ZarvoLib {

class HeadingSign : public CGt2dFrame {
public:
    using Texture2D = CGt2dObjectImage::Texture2D;
    using SizedTexture = std::pair<Texture2D*, Vector2>;

    static constexpr float KF_TEXT_HEIGHT = 90.0f;
    // The pieces reach this far past the text.
    static constexpr float KF_PADDING = 60.0f;
    static constexpr float KF_SHADING_ALPHA = 0.5f;

    // Builds the children, then Construct.
    HeadingSign();
    ~HeadingSign() override = default;
    HeadingSign(const HeadingSign&) = delete;
    HeadingSign& operator=(const HeadingSign&) = delete;

    // The frame reset; the text set up empty in the sign's font; every piece without a picture.
    void Construct() override;
    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    // The layout of the pieces and the text.
    void Arrange() override;
    // The sign takes the size of the pieces, from the left edge to the right cap's right edge.
    void MeasureSizes() override;

    // Releases the text's lines.
    virtual void Destruct();
    // The text with the default pieces ("heading_start" ... "heading_end_shade").
    virtual void SetText(StringId::EStringId id);
    // The text with the pieces named in the UI image dictionary: start, middle, end, then the
    // three shadings. A name the dictionary does not know leaves that piece without a picture.
    virtual void SetText(StringId::EStringId id, vystl::wstring start, vystl::wstring middle,
                         vystl::wstring end, vystl::wstring startShading, vystl::wstring middleShading,
                         vystl::wstring endShading);
    // The text with the pieces' textures, in the same order.
    virtual void SetText(StringId::EStringId id, Texture2D* start, Texture2D* middle, Texture2D* end,
                         Texture2D* startShading, Texture2D* middleShading, Texture2D* endShading);
    // The same, each texture with the size its piece takes.
    virtual void SetText(StringId::EStringId id, SizedTexture start, SizedTexture middle, SizedTexture end,
                         SizedTexture startShading, SizedTexture middleShading, SizedTexture endShading);
    // Fills the text's placeholder of that index, then lays the sign out again.
    virtual void SetStringParam(int index, const vystl::wstring& param);

    // The pieces' pictures by UI image name; neither lays the sign out again.
    void SetImages(const vystl::wstring& start, const vystl::wstring& middle, const vystl::wstring& end);
    void SetShading(const vystl::wstring& start, const vystl::wstring& middle, const vystl::wstring& end);

    const CGt2dObjectImage& getStartImage() const { return mStartImage; }
    const CGt2dObjectImage& getMiddleImage() const { return mMiddleImage; }
    const CGt2dObjectImage& getEndImage() const { return mEndImage; }
    const CGt2dObjectText& getText() const { return mText; }
    const CGt2dObjectImage& getMiddleShading() const { return mMiddleShading; }
    const CGt2dObjectImage& getEndShading() const { return mEndShading; }

private:
    // The three shadings at half alpha.
    void SetShadingAlpha();
    // Arrange, then MeasureSizes.
    void Layout();

    CGt2dObjectImage mStartImage;
    CGt2dObjectImage mMiddleImage;
    CGt2dObjectImage mEndImage;
    CGt2dObjectText mText;
    CGt2dObjectImage mStartShading;
    CGt2dObjectImage mMiddleShading;
    CGt2dObjectImage mEndShading;
};

} // namespace ZarvoLib
