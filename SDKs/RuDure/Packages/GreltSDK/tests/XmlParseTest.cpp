// The XML scanner on device descriptions and SOAP answers, the content readers' tables, and the
// seven-bit packing.
#include "GreltSDK/Binary7.h"
#include "GreltSDK/XmlParse.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

const char kDescription[] = "<?xml version=\"1.0\"?>\n"
                            "<!-- a comment with <device> inside -->\n"
                            "<root xmlns=\"urn:schemas-upnp-org:device-1-0\">\n"
                            "  <specVersion><major>1</major><minor>0</minor></specVersion>\n"
                            "  <URLBase><![CDATA[<device>not here</device>]]></URLBase>\n"
                            "  <device>\n"
                            "    <deviceType>urn:InternetGatewayDevice:1</deviceType>\n"
                            "    <icon/>\n"
                            "    <deviceList>\n"
                            "      <device><deviceType>urn:WANDevice:1</deviceType></device>\n"
                            "      <!-- between siblings -->\n"
                            "      <device><deviceType>urn:WANConnectionDevice:1</deviceType></device>\n"
                            "    </deviceList>\n"
                            "  </device>\n"
                            "</root>\n";

std::string Text(const char* element)
{
    char buffer[128];
    const int32_t length = XmlContentGetString(element, buffer, sizeof(buffer), "(default)");
    return std::string(buffer, static_cast<size_t>(length < 0 ? 0 : length));
}

TEST(XmlScanner, FindsElementsByPathAmongChildren)
{
    const char* device = XmlFind(kDescription, "root.device");
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(std::strncmp(device, "<device>\n", 9), 0);
    // The device inside the comment and the one inside CDATA are never found.
    EXPECT_GT(device, std::strstr(kDescription, "CDATA"));

    const char* type = XmlFind(device, ".deviceType");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(Text(type), "urn:InternetGatewayDevice:1");

    const char* first = XmlFind(device, ".deviceList.device");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Text(XmlFind(first, ".deviceType")), "urn:WANDevice:1");

    // The next sibling of the same name, past the comment between them.
    const char* second = XmlNext(first);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Text(XmlFind(second, ".deviceType")), "urn:WANConnectionDevice:1");

    // A path ending in '.' gives the content after the start tag.
    const char* content = XmlFind(kDescription, "root.specVersion.");
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(std::strncmp(content, "<major>", 7), 0);
    EXPECT_EQ(XmlContentGetInteger(XmlFind(kDescription, "root.specVersion.major"), -1), 1);
}

TEST(XmlScanner, FindsNothingWhereItShouldNot)
{
    struct Case {
        const char* xml;
        const char* path;
        const char* why;
    };
    const Case cases[] = {
        {"", "a", "empty text"},
        {"<a/>", "", "empty path"},
        {"<a><b/></a>", "b", "b is not at the top level"},
        {"<a><!-- <b/> --></a>", "a.b", "b only inside a comment"},
        {"<a><![CDATA[<b/>]]></a>", "a.b", "b only inside CDATA"},
        {"<a/><b/>", "a.c", "a self-closing element has no children"},
        {"<ab/>", "a", "names compare whole"},
        {"<A/>", "a", "names compare with case"},
        {"<a><b>", "a.c", "text ends inside"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(XmlFind(c.xml, c.path), nullptr) << c.why;
    EXPECT_EQ(XmlFind(nullptr, "a"), nullptr);
    EXPECT_EQ(XmlFind("<a/>", nullptr), nullptr);
}

TEST(XmlScanner, WildcardMatchesAnyNamespacePrefix)
{
    const char* answers[] = {
        "<?xml version=\"1.0\"?><s:Envelope><s:Body><u:GetExternalIPAddressResponse>"
        "<NewExternalIPAddress>10.1.2.3</NewExternalIPAddress></u:GetExternalIPAddressResponse>"
        "</s:Body></s:Envelope>",
        "<SOAP-ENV:Envelope a=\"1\">\r\n<SOAP-ENV:Header/><SOAP-ENV:Body>"
        "<m:GetExternalIPAddressResponse><NewExternalIPAddress>10.1.2.3</NewExternalIPAddress>"
        "</m:GetExternalIPAddressResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>",
    };
    for (const char* answer : answers) {
        const char* response = XmlFind(answer, "%*:Envelope.%*:Body.%*:GetExternalIPAddressResponse");
        ASSERT_NE(response, nullptr) << answer;
        EXPECT_EQ(XmlContentGetAddress(XmlFind(response, ".NewExternalIPAddress"), 0), 0x0A010203u);
    }
}

TEST(XmlScanner, SkipPassesWholeItemsAndTheBlanksAfter)
{
    struct Case {
        const char* xml;
        const char* rest; // null: the scan reaches the end
    };
    const Case cases[] = {
        {"<a>x</a>  <b/>", "<b/>"},
        {"<a><a><a/></a></a><b/>", "<b/>"},
        {"<a>x<![CDATA[</a>]]></a>\n<b/>", "<b/>"},
        {"<!-- <x> --> <b/>", "<b/>"},
        {"<!DOCTYPE a [<!ENTITY e \"v\">]><b/>", "<b/>"},
        {"<?xml version=\"1.0\"?>\r\n<b/>", "<b/>"},
        {"<a>x</a>   ", nullptr},
        {"<a>unterminated", nullptr},
        {"not at a tag", nullptr},
        {"<?never closed", nullptr},
    };
    for (const Case& c : cases) {
        const char* rest = XmlSkip(c.xml);
        if (c.rest == nullptr)
            EXPECT_EQ(rest, nullptr) << c.xml;
        else
            EXPECT_STREQ(rest, c.rest) << c.xml;
    }
}

TEST(XmlScanner, ContentAsTextDecodesReferences)
{
    struct Case {
        const char* xml;
        const char* text;
    };
    const Case cases[] = {
        {"<a> x &amp; y </a>", "x & y"},
        {"<a>&#65;&#x41;&#x4a;</a>", "AAJ"},
        {"<a>&#x30;</a>", "0"},
        {"<a>&foo;</a>", "~foo;"},
        {"<a>&lt;&gt;&quot;&apos;</a>", "<>\"'"},
        {"<a>&amp</a>", "&"},
        {"<a>&#321;</a>", "A"}, // codes keep their low 8 bits
        {"<a><![CDATA[ <b>&amp; ]]></a>", " <b>&amp;"}, // copied unchanged; only the end is trimmed
        {"<a/>", "(default)"},
        {"<a", "(default)"},
        {"x", "(default)"},
        {"<a x=\"1\">v</a>", "v"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(c.xml), c.text) << c.xml;
    EXPECT_EQ(Text(nullptr), "(default)");

    char buffer[8] = "keep";
    EXPECT_EQ(XmlContentGetString("<a/>", buffer, sizeof(buffer), nullptr), -1);
    EXPECT_STREQ(buffer, "keep");
    EXPECT_EQ(XmlContentGetString("<a>v</a>", nullptr, 8, "d"), -1);
    EXPECT_EQ(XmlContentGetString("<a>v</a>", buffer, 0, "d"), -1);
    EXPECT_EQ(XmlContentGetString("<a>5 &#x4a; 7</a>", buffer, 1, "d"), 0);
    EXPECT_STREQ(buffer, "");
}

TEST(XmlScanner, ContentCopyStopsAtTheBufferWithSentinels)
{
    struct Guarded {
        char before[8];
        char text[6];
        char after[8];
    } guarded;
    std::memset(&guarded, 0x5A, sizeof(guarded));
    EXPECT_EQ(XmlContentGetString("<a>abcdefghij</a>", guarded.text, sizeof(guarded.text), nullptr), 5);
    EXPECT_STREQ(guarded.text, "abcde");
    EXPECT_EQ(XmlContentGetString("<a/>", guarded.text, sizeof(guarded.text), "0123456789"), 5);
    EXPECT_STREQ(guarded.text, "01234");
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(guarded.before[i], 0x5A);
        EXPECT_EQ(guarded.after[i], 0x5A);
    }
}

TEST(XmlScanner, ContentAsIntegerAndAddress)
{
    struct IntCase {
        const char* xml;
        int32_t value;
    };
    const IntCase ints[] = {{"<n>-42</n>", -42}, {"<n>+7</n>", 7}, {"<n></n>", 0},     {"<n/>", 99},
                            {"<n> 12 </n>", 12}, {"<n>x</n>", 0},  {"<n>+-3</n>", -3}, {nullptr, 99}};
    for (const IntCase& c : ints)
        EXPECT_EQ(XmlContentGetInteger(c.xml, 99), c.value) << (c.xml ? c.xml : "null");

    struct AddressCase {
        const char* xml;
        uint32_t address;
    };
    const AddressCase addresses[] = {
        {"<ip>192.168.1.5</ip>", 0xC0A80105u},
        {"<ip>192.168.1</ip>", 7u},
        {"<ip> 1.2.3.4</ip>", 7u},
        {"<ip>1.2.3.256</ip>", 0x01020400u},
        {"<ip/>", 7u},
        {"<ip>0.0.0.0</ip>", 0u},
    };
    for (const AddressCase& c : addresses)
        EXPECT_EQ(XmlContentGetAddress(c.xml, 7), c.address) << c.xml;
}

TEST(Binary7, PacksSevenBitsPerByteWithTheTopBitSet)
{
    struct Case {
        std::string input;
        std::string output;
    };
    const Case cases[] = {
        {std::string(1, '\0'), "\x80\x80"},
        {"\xFF", "\xFF\x81"},
        {"\x01\x02", "\x81\x84\x80"},
        {"", ""},
        {std::string(7, '\xFF'), std::string(8, '\xFF')},
    };
    for (const Case& c : cases) {
        unsigned char output[16];
        std::memset(output, 0x11, sizeof(output));
        const unsigned char* end =
            Binary7Encode(output, sizeof(output), reinterpret_cast<const unsigned char*>(c.input.data()),
                          static_cast<int32_t>(c.input.size()), 0);
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(output), static_cast<size_t>(end - output)),
                  c.output);
        EXPECT_EQ(output[end - output], 0x11) << "wrote past its end";
    }
}

TEST(Binary7, TerminatesAndRefusesASmallOutput)
{
    const unsigned char input[2] = {1, 2};
    unsigned char output[4] = {9, 9, 9, 9};
    unsigned char* end = Binary7Encode(output, 4, input, 2, 1);
    ASSERT_EQ(end, output + 3);
    EXPECT_EQ(*end, 0);
    std::memset(output, 9, sizeof(output));
    EXPECT_EQ(Binary7Encode(output, 2, input, 2, 0), nullptr);
    EXPECT_EQ(Binary7Encode(output, 3, input, 2, 1), nullptr);
    EXPECT_EQ(Binary7Encode(output, 4, input, -1, 0), nullptr);
    EXPECT_EQ(output[0], 9) << "a refused call writes nothing";
}

} // namespace
