#include "UiTestSupport.h"

#include <sstream>

namespace uiTest {

void WriteEnglishTable(TestSupport::TempDir& folder, const std::string& bundleFolder)
{
    folder.WriteFile(bundleFolder + "English Text.plist", K_ENGLISH_TABLE);
}

std::unique_ptr<fnd::Bundle> UseEnglishStrings(TestSupport::TempDir& folder, const char* table)
{
    folder.WriteFile("English Text.plist", table);
    auto bundle = std::make_unique<fnd::Bundle>(folder.Path().string());
    zelk::WEXLA_StringManager::Sources sources;
    sources.currentLanguage = [] { return std::string("en"); };
    sources.bundle = bundle.get();
    zelk::WEXLA_StringManager::setSources(std::move(sources));
    return bundle;
}

std::string Describe(const uik::DrawCommand& command)
{
    static const char* const kinds[] = {"fill", "text", "image", "line"};
    std::ostringstream out;
    out << kinds[int(command.kind)] << " " << command.rect.minX() << "," << command.rect.minY() << " "
        << command.rect.size.width << "x" << command.rect.size.height;
    if (!command.text.empty())
        out << " " << command.text;
    if (command.kind == uik::DrawCommand::Kind::Text)
        out << " " << command.fontSize << "pt";
    return out.str();
}

std::vector<std::string> Drawn(const uik::View& view)
{
    uik::DrawRecorder recorder;
    view.drawHierarchy(recorder);
    std::vector<std::string> lines;
    for (const uik::DrawCommand& command : recorder.commands())
        lines.push_back(Describe(command));
    return lines;
}

void ResetUiState()
{
    zelk::WEXLA_StringManager::destroySharedInstance();
    zelk::WEXLA_UniversalUtilities::sharedInstance().reset();
    zelk::WEXLA_Utilities::sharedInstance().reset();
    uik::LayoutRegistry::shared().clear();
    uik::Image::clearNamed();
    uik::Screen::main().reset();
}

} // namespace uiTest
