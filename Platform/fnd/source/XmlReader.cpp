/*
 * Reads a strict subset of XML in one pass, without libxml2, into flat arrays that the reader
 * owns: nodes in document order, attributes, and one string holding all names and texts. A cursor
 * moves over the text while a stack of open elements tells where new nodes belong. Nodes refer to
 * each other by index and to their text by offset and length, so growing arrays break nothing.
 * Elements handed out are just the reader and an index, and they and their string views hold until
 * the next read. A refused text leaves the reader empty.
 */
#include "fnd/XmlReader.h"

#include "SetError.h"

namespace fnd {
namespace {

// Each new attribute is compared with the earlier ones of its element, so this also bounds that
// work: at most 0 + 1 + ... + 255 = 32640 comparisons for one element.
constexpr size_t K_XML_READER_MAX_ATTRIBUTES = 256;

bool XmlReaderIsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A colon is left out on purpose of the check in name(), which stops there and refuses it as a
// namespace.
bool XmlReaderIsNameStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool XmlReaderIsNameChar(char c)
{
    return XmlReaderIsNameStart(c) || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

// A character XML allows in a document.
bool XmlReaderIsChar(uint32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Expects a code point that XmlReaderIsChar has accepted. For example, 0x20AC takes the three-byte
// branch and becomes E2 82 AC.
void XmlReaderAppendUtf8(std::string& out, uint32_t c)
{
    if (c < 0x80) {
        out.push_back(char(c));
    } else if (c < 0x800) {
        out.push_back(char(0xC0 | (c >> 6)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(char(0xE0 | (c >> 12)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (c >> 18)));
        out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    }
}

} // namespace

// One read of a text: a cursor over it and the reader's tree it fills.
class XmlReader::Pass {
public:
    Pass(XmlReader& reader, std::string_view text, std::string* error)
        : mReader(reader), mText(text), mpError(error)
    {
    }

    bool run()
    {
        // Names and texts take no more bytes in the tree than in the source, since a reference is
        // longer than what it stands for. The limit therefore bounds the 32-bit offsets too, and
        // must itself fit in 32 bits.
        if (mText.size() > K_MAX_XML_BYTES)
            return refuse("the XML text is longer than " + std::to_string(K_MAX_XML_BYTES) + " bytes");
        // As XmlDoc does: a text naming a document type anywhere (in a comment or CDATA too) is
        // refused, so the two readers refuse the same replies.
        if (mText.find("<!DOCTYPE") != std::string_view::npos)
            return refuse("XML with a document type declaration is refused");
        if (startsWith("\xEF\xBB\xBF"))
            mAt += 3;
        // The white space is required so that a target such as <?xml-stylesheet is not taken for
        // the declaration; it is refused below as a processing instruction.
        if (startsWith("<?xml") && mAt + 5 < mText.size() && XmlReaderIsSpace(mText[mAt + 5])) {
            if (!declaration())
                return false;
        }
        // Comments and white space may stand on both sides of the root. Once it is read, a second
        // element falls through to the last branch and is refused.
        bool rootRead = false;
        for (;;) {
            skipSpace();
            if (mAt == mText.size())
                break;
            if (startsWith("<!--")) {
                if (!comment())
                    return false;
            } else if (startsWith("<!DOCTYPE")) {
                return refuse("XML with a document type declaration is refused");
            } else if (startsWith("<?")) {
                return fail("processing instructions are not taken");
            } else if (!rootRead && startsWith("<") && mAt + 1 < mText.size() &&
                       XmlReaderIsNameStart(mText[mAt + 1])) {
                if (!content())
                    return false;
                rootRead = true;
            } else {
                return fail(rootRead ? "text after the root element" : "text before the root element");
            }
        }
        if (!rootRead)
            return refuse("the XML text has no root element");
        return true;
    }

private:
    // Returns false so that a caller can report and leave in one statement. The same false then
    // passes up unchanged through every caller to run().
    bool refuse(std::string reason)
    {
        SetError(mpError, std::move(reason));
        return false;
    }
    // Reports the cursor as the place of the fault, so call it before moving on. The offset counts
    // from the start of the text, a byte order mark included.
    bool fail(const char* what)
    {
        return refuse(std::string("the XML text is not well-formed: ") + what + " at byte " +
                      std::to_string(mAt));
    }
    bool startsWith(std::string_view prefix) const { return mText.substr(mAt).starts_with(prefix); }
    void skipSpace()
    {
        while (mAt < mText.size() && XmlReaderIsSpace(mText[mAt]))
            ++mAt;
    }
    bool expect(char c, const char* what)
    {
        if (mAt >= mText.size() || mText[mAt] != c)
            return fail(what);
        ++mAt;
        return true;
    }

    // A name at the cursor; names with ':' (namespaces) and bytes outside ASCII are refused.
    bool name(std::string_view& out)
    {
        // The result is a view of the source text, not of the tree; keep() copies it when it has
        // to last.
        const size_t from = mAt;
        if (mAt >= mText.size() || !XmlReaderIsNameStart(mText[mAt])) {
            if (mAt < mText.size() && (mText[mAt] == ':' || uint8_t(mText[mAt]) >= 0x80))
                return fail(mText[mAt] == ':' ? "XML namespaces are not taken"
                                              : "names outside ASCII are not taken");
            return fail("a name expected");
        }
        while (mAt < mText.size() && XmlReaderIsNameChar(mText[mAt]))
            ++mAt;
        if (mAt < mText.size() && mText[mAt] == ':')
            return fail("XML namespaces are not taken");
        if (mAt < mText.size() && uint8_t(mText[mAt]) >= 0x80)
            return fail("names outside ASCII are not taken");
        out = mText.substr(from, mAt - from);
        return true;
    }

    // The character at the cursor, checked as UTF-8 and as an XML character; the cursor past it.
    bool character(uint32_t& out)
    {
        // Past the end this gives 0, which is neither a continuation byte nor an allowed
        // character. A sequence cut off by the end of the text is thus refused without a length
        // check.
        const auto byte = [this](size_t i) { return i < mText.size() ? uint8_t(mText[i]) : uint8_t(0); };
        const uint8_t lead = byte(mAt);
        size_t length = 1;
        uint32_t c = lead;
        uint32_t least = 0;
        if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, c = lead & 0x07, least = 0x10000;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, c = lead & 0x0F, least = 0x800;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            // The leads C0 and C1 could only begin a form longer than needed, so they drop to the
            // refusal below.
            length = 2, c = lead & 0x1F, least = 0x80;
        } else if (lead >= 0x80) {
            return fail("text that is not UTF-8");
        }
        for (size_t i = 1; i < length; ++i) {
            const uint8_t next = byte(mAt + i);
            if ((next & 0xC0) != 0x80)
                return fail("text that is not UTF-8");
            c = (c << 6) | (next & 0x3F);
        }
        // Refuses longer forms than needed, surrogates and values beyond Unicode. E0 80 AF decodes
        // to 0x2F, below the 0x800 that three bytes must reach; F4 90 80 80 decodes to 0x110000.
        if (c < least || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
            return fail("text that is not UTF-8");
        if (!XmlReaderIsChar(c))
            return fail("a character XML does not allow");
        out = c;
        mAt += length;
        return true;
    }

    // Copies the character at the cursor into the tree's texts (line ends as XML reads them; in an
    // attribute value, white space as a space).
    bool copyCharacter(bool attribute)
    {
        std::string& chars = mReader.mChars;
        const char c = mText[mAt];
        // A carriage return with the line feed after it counts as one line end, so CR LF in an
        // attribute value gives one space, not two.
        if (c == '\r') {
            ++mAt;
            if (mAt < mText.size() && mText[mAt] == '\n')
                ++mAt;
            chars.push_back(attribute ? ' ' : '\n');
            return true;
        }
        // This concerns characters written as they are. A line feed given as &#10; goes through
        // reference() and stays a line feed.
        if (attribute && (c == '\n' || c == '\t')) {
            ++mAt;
            chars.push_back(' ');
            return true;
        }
        const size_t from = mAt;
        uint32_t code = 0;
        if (!character(code))
            return false;
        chars.append(mText.substr(from, mAt - from));
        return true;
    }

    // An entity or character reference at the cursor ('&'), its text into the tree's texts.
    bool reference()
    {
        static constexpr std::pair<std::string_view, char> K_ENTITIES[] = {
            {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
        for (const auto& [entity, c] : K_ENTITIES)
            if (startsWith(entity)) {
                // The character goes straight to the tree and is not read again as markup:
                // &amp;lt; ends up as the text &lt;.
                mReader.mChars.push_back(c);
                mAt += entity.size();
                return true;
            }
        if (!startsWith("&#"))
            return fail("an entity XML does not declare (there is no document type)");
        mAt += 2;
        // XML takes a small x here; &#X41; fails at the X as a bad digit.
        const bool hex = mAt < mText.size() && mText[mAt] == 'x';
        if (hex)
            ++mAt;
        uint32_t c = 0;
        size_t digits = 0;
        for (; mAt < mText.size() && mText[mAt] != ';'; ++mAt, ++digits) {
            const char d = mText[mAt];
            int value = -1;
            if (d >= '0' && d <= '9')
                value = d - '0';
            else if (hex && d >= 'a' && d <= 'f')
                value = d - 'a' + 10;
            else if (hex && d >= 'A' && d <= 'F')
                value = d - 'A' + 10;
            if (value < 0)
                return fail("a character reference with a bad digit");
            // Checking after each digit keeps the sum from overflowing: c is at most 0x10FFFF
            // before the step, so at most 0x10FFFFF after it. For &#x41; it goes from 4 to 4 * 16
            // + 1 = 65, the letter A.
            c = c * (hex ? 16 : 10) + uint32_t(value);
            if (c > 0x10FFFF)
                return fail("a character reference beyond Unicode");
        }
        if (digits == 0 || mAt == mText.size())
            return fail("an unfinished character reference");
        ++mAt;
        // A reference is held to the same rule as a plain character, so &#0; and surrogates are
        // refused.
        if (!XmlReaderIsChar(c))
            return fail("a character reference to a character XML does not allow");
        XmlReaderAppendUtf8(mReader.mChars, c);
        return true;
    }

    bool declaration()
    {
        mAt += 5;
        // False has two meanings, told apart by the cursor. If the key is absent, the cursor is
        // put back and no error is set; if the key is there but malformed, the cursor has moved
        // and the error is already reported.
        const auto pseudo = [this](std::string_view key, std::string_view& value) {
            const size_t before = mAt;
            skipSpace();
            if (mAt == before || !startsWith(key)) {
                mAt = before;
                return false;
            }
            mAt += key.size();
            skipSpace();
            if (!expect('=', "'=' expected in the XML declaration"))
                return false;
            skipSpace();
            if (mAt >= mText.size() || (mText[mAt] != '"' && mText[mAt] != '\''))
                return fail("a quoted value expected in the XML declaration");
            const char quote = mText[mAt++];
            const size_t from = mAt;
            // Stopping at < and > keeps a missing quote from swallowing the document up to some
            // later quote.
            while (mAt < mText.size() && mText[mAt] != quote && mText[mAt] != '<' && mText[mAt] != '>')
                ++mAt;
            if (mAt >= mText.size() || mText[mAt] != quote)
                return fail("an unfinished value in the XML declaration");
            value = mText.substr(from, mAt - from);
            ++mAt;
            return true;
        };
        std::string_view value;
        if (!pseudo("version", value))
            return fail("the XML declaration has no version");
        if (value != "1.0")
            return fail("an XML version other than 1.0");
        // The cursor is noted so that a malformed encoding, which has moved it, can be told from
        // one left out. The same is done for standalone.
        const size_t afterVersion = mAt;
        if (pseudo("encoding", value)) {
            // Setting bit 0x20 turns an ASCII capital into its small letter, so UTF-8 and utf-8
            // both match. The size is tested first because the bytes are then indexed.
            if (!(value.size() == 5 && (value[0] | 0x20) == 'u' && (value[1] | 0x20) == 't' &&
                  (value[2] | 0x20) == 'f' && value[3] == '-' && value[4] == '8'))
                return fail("an encoding other than UTF-8");
        } else if (mAt != afterVersion) {
            return false;
        }
        const size_t afterEncoding = mAt;
        if (pseudo("standalone", value)) {
            if (value != "yes" && value != "no")
                return fail("standalone is neither yes nor no");
        } else if (mAt != afterEncoding) {
            return false;
        }
        skipSpace();
        // An unknown key, or known ones in another order, also ends here, since no step above has
        // consumed it.
        if (!startsWith("?>"))
            return fail("an unfinished XML declaration");
        mAt += 2;
        return true;
    }

    bool comment()
    {
        // The text of a comment is checked character by character but leaves nothing in the tree.
        // Two hyphens must be followed by >, so a comment ending in ---> is refused.
        mAt += 4;
        for (;;) {
            if (mAt >= mText.size())
                return fail("an unfinished comment");
            if (startsWith("--")) {
                if (!startsWith("-->"))
                    return fail("'--' inside a comment");
                mAt += 3;
                return true;
            }
            uint32_t c = 0;
            if (!character(c))
                return false;
        }
    }

    // A node of the element on top of the stack, linked as its last child.
    uint32_t addNode(bool element, Span name)
    {
        std::vector<Node>& nodes = mReader.mNodes;
        const uint32_t index = uint32_t(nodes.size());
        Node node;
        node.element = element;
        node.name = name;
        // An element's attributes lie together from here on, because its start tag is read to the
        // end before another node is made.
        node.attributesFrom = uint32_t(mReader.mAttributes.size());
        // Just the root has no open parent, and it gets index 0. As the root is nobody's child or
        // sibling, 0 can mean "none" in firstChild, lastChild and next. In <a><b/>x</a>, a is 0, b
        // is 1 and the text 2: a.firstChild is 1, b.next is 2 and a.lastChild is 2.
        if (!mReader.mOpen.empty()) {
            const uint32_t parent = mReader.mOpen.back();
            node.parent = parent;
            if (nodes[parent].lastChild != 0)
                nodes[nodes[parent].lastChild].next = index;
            else
                nodes[parent].firstChild = index;
            nodes[parent].lastChild = index;
        }
        nodes.push_back(node);
        return index;
    }

    Span keep(std::string_view text)
    {
        const Span span{uint32_t(mReader.mChars.size()), uint32_t(text.size())};
        mReader.mChars.append(text);
        return span;
    }

    // The text node that text at the cursor joins: the open element's last child when it is a
    // text ending the texts, else a new one.
    uint32_t textNode()
    {
        // Comments add no node, so a<!-- -->b becomes one text "ab", and CDATA joins the text
        // beside it in the same way. In a<b/>c the last child is an element, so c gets a node of
        // its own.
        const Node& parent = mReader.mNodes[mReader.mOpen.back()];
        if (parent.lastChild != 0) {
            const Node& last = mReader.mNodes[parent.lastChild];
            if (!last.element && last.name.from + last.name.size == mReader.mChars.size())
                return parent.lastChild;
        }
        return addNode(false, Span{uint32_t(mReader.mChars.size()), 0});
    }
    // Measures from the node's start to the end of the texts, so a joined text grows. Between
    // textNode() and this call nothing but that text may be appended to mChars.
    void closeText(uint32_t node)
    {
        Span& span = mReader.mNodes[node].name;
        span.size = uint32_t(mReader.mChars.size() - span.from);
    }

    // A start tag at the cursor ('<' and a name): the element and its attributes; false on a
    // refusal. empty tells whether the tag closed itself.
    bool startTag(bool& empty)
    {
        ++mAt;
        std::string_view tag;
        if (!name(tag))
            return false;
        // Tested before the push, so mOpen holds no more than K_MAX_XML_DEPTH elements.
        if (mReader.mOpen.size() >= K_MAX_XML_DEPTH)
            return fail("elements nested too deep");
        const uint32_t element = addNode(true, keep(tag));
        mReader.mOpen.push_back(element);
        for (;;) {
            // Remembers whether white space was passed: a="1"b="2" is refused, while > and /> are
            // tested first because they need none before them.
            const size_t before = mAt;
            skipSpace();
            if (startsWith("/>")) {
                mAt += 2;
                empty = true;
                return true;
            }
            if (startsWith(">")) {
                ++mAt;
                empty = false;
                return true;
            }
            if (mAt == mText.size())
                return fail("an unfinished start tag");
            if (mAt == before)
                return fail("white space expected between attributes");
            std::string_view key;
            if (!name(key))
                return false;
            // The prefixed form, xmlns:p, has already been refused by name() at its colon.
            if (key == "xmlns")
                return fail("XML namespaces are not taken");
            skipSpace();
            if (!expect('=', "'=' expected after an attribute's name"))
                return false;
            skipSpace();
            if (mAt >= mText.size() || (mText[mAt] != '"' && mText[mAt] != '\''))
                return fail("a quoted attribute value expected");
            const char quote = mText[mAt++];
            // The reference stays good through this attribute, as no node is added while a start
            // tag is being read.
            Node& owner = mReader.mNodes[element];
            if (owner.attributes >= K_XML_READER_MAX_ATTRIBUTES)
                return fail("an element with too many attributes");
            for (uint32_t i = 0; i < owner.attributes; ++i)
                if (mReader.text(mReader.mAttributes[owner.attributesFrom + i].name) == key)
                    return fail("an attribute given twice");
            Attribute attribute;
            attribute.name = keep(key);
            // The length is known only after the loop, since references shrink the value: x&amp;y
            // takes 7 bytes in the source and 3 in the tree. Nothing else may be appended to
            // mChars until then.
            attribute.value.from = uint32_t(mReader.mChars.size());
            for (;;) {
                if (mAt >= mText.size())
                    return fail("an unfinished attribute value");
                const char c = mText[mAt];
                // The other kind of quote is an ordinary character here, and so is >.
                if (c == quote)
                    break;
                if (c == '<')
                    return fail("'<' in an attribute value");
                if (!(c == '&' ? reference() : copyCharacter(true)))
                    return false;
            }
            ++mAt;
            attribute.value.size = uint32_t(mReader.mChars.size() - attribute.value.from);
            mReader.mAttributes.push_back(attribute);
            ++mReader.mNodes[element].attributes;
        }
    }

    bool endTag()
    {
        mAt += 2;
        std::string_view tag;
        if (!name(tag))
            return false;
        skipSpace();
        if (!expect('>', "'>' expected after an end tag's name"))
            return false;
        // content() calls this only while an element is open, so the stack has a top.
        const uint32_t open = mReader.mOpen.back();
        if (mReader.text(mReader.mNodes[open].name) != tag)
            return fail("an end tag that does not match its start tag");
        closeElement();
        return true;
    }

    void closeElement()
    {
        // One past the element's last descendant. In <a><b>x</b>y</a> the nodes are a 0, b 1, x 2
        // and y 3, so b ends at 3 and a at 4; stringValue() walks this range.
        mReader.mNodes[mReader.mOpen.back()].end = uint32_t(mReader.mNodes.size());
        mReader.mOpen.pop_back();
    }

    // The root element and everything in it, the cursor on its start tag.
    bool content()
    {
        bool empty = false;
        if (!startTag(empty))
            return false;
        if (empty)
            closeElement();
        // The stack of open elements replaces recursion, so deep nesting costs no call stack. An
        // empty root has already been closed and skips the loop. The longer openings have to be
        // tested before a plain <, which is taken as a start tag.
        while (!mReader.mOpen.empty()) {
            if (mAt >= mText.size())
                return fail("an element without its end tag");
            if (startsWith("</")) {
                if (!endTag())
                    return false;
            } else if (startsWith("<!--")) {
                if (!comment())
                    return false;
            } else if (startsWith("<![CDATA[")) {
                mAt += 9;
                // Within CDATA, & and < are plain characters, so reference() is not called. Even
                // an empty section makes a text node when there is none to join.
                const uint32_t node = textNode();
                while (!startsWith("]]>")) {
                    if (mAt >= mText.size())
                        return fail("an unfinished CDATA section");
                    if (!copyCharacter(false))
                        return false;
                }
                mAt += 3;
                closeText(node);
            } else if (startsWith("<!DOCTYPE")) {
                return refuse("XML with a document type declaration is refused");
            } else if (startsWith("<?")) {
                return fail("processing instructions are not taken");
            } else if (startsWith("<")) {
                if (!startTag(empty))
                    return false;
                if (empty)
                    closeElement();
            } else {
                const uint32_t node = textNode();
                while (mAt < mText.size() && mText[mAt] != '<') {
                    if (startsWith("]]>"))
                        return fail("']]>' in text");
                    if (!(mText[mAt] == '&' ? reference() : copyCharacter(false)))
                        return false;
                }
                closeText(node);
            }
        }
        return true;
    }

    XmlReader& mReader;
    std::string_view mText;
    std::string* mpError;
    // Must not pass mText.size(), because startsWith() takes substr(mAt), which throws beyond the
    // end. Every step forward therefore follows a check of the bytes it skips.
    size_t mAt = 0;
};

void XmlReader::reserve(const Room& room)
{
    mNodes.reserve(room.nodes);
    mAttributes.reserve(room.attributes);
    mChars.reserve(room.textBytes);
    // startTag() enforces this depth, so after this call the stack does not have to grow while
    // reading.
    mOpen.reserve(K_MAX_XML_DEPTH);
}

bool XmlReader::read(std::string_view text, std::string* error)
{
    // Clearing keeps the memory, so a reader used again for texts of similar size hardly
    // allocates. It also ends the use of elements and views from the read before.
    mNodes.clear();
    mAttributes.clear();
    mChars.clear();
    mOpen.clear();
    if (Pass(*this, text, error).run())
        return true;
    mNodes.clear();
    mAttributes.clear();
    mChars.clear();
    mOpen.clear();
    return false;
}

void XmlReader::elementsNamed(std::string_view name, std::vector<XmlElement>& out) const
{
    out.clear();
    // Goes through the nodes in document order, so matches at every depth are found, the root and
    // nested ones included.
    for (uint32_t i = 0; i < mNodes.size(); ++i)
        if (mNodes[i].element && text(mNodes[i].name) == name)
            out.push_back(XmlElement(this, i));
}

std::string_view XmlElement::name() const
{
    return mpReader->text(mpReader->mNodes[mIndex].name);
}

std::optional<std::string_view> XmlElement::attr(std::string_view name) const
{
    // An attribute with an empty value gives an empty view, an absent one nullopt.
    const XmlReader::Node& node = mpReader->mNodes[mIndex];
    for (uint32_t i = 0; i < node.attributes; ++i) {
        const XmlReader::Attribute& attribute = mpReader->mAttributes[node.attributesFrom + i];
        if (mpReader->text(attribute.name) == name)
            return mpReader->text(attribute.value);
    }
    return std::nullopt;
}

size_t XmlElement::attributeCount() const
{
    return mpReader->mNodes[mIndex].attributes;
}

// i must be below attributeCount(). The attributes of all elements share one array, so a larger i
// can land on those of a later element.
std::pair<std::string_view, std::string_view> XmlElement::attribute(size_t i) const
{
    const XmlReader::Attribute& attribute =
        mpReader->mAttributes[mpReader->mNodes[mIndex].attributesFrom + i];
    return {mpReader->text(attribute.name), mpReader->text(attribute.value)};
}

std::optional<XmlElement> XmlElement::firstChild() const
{
    // Text nodes are in the same chain and are stepped over; index 0 ends it.
    for (uint32_t i = mpReader->mNodes[mIndex].firstChild; i != 0; i = mpReader->mNodes[i].next)
        if (mpReader->mNodes[i].element)
            return XmlElement(mpReader, i);
    return std::nullopt;
}

std::optional<XmlElement> XmlElement::nextSibling() const
{
    for (uint32_t i = mpReader->mNodes[mIndex].next; i != 0; i = mpReader->mNodes[i].next)
        if (mpReader->mNodes[i].element)
            return XmlElement(mpReader, i);
    return std::nullopt;
}

std::optional<XmlElement> XmlElement::firstChild(std::string_view name) const
{
    std::optional<XmlElement> child = firstChild();
    while (child && child->name() != name)
        child = child->nextSibling();
    return child;
}

std::optional<XmlElement> XmlElement::nextSibling(std::string_view name) const
{
    std::optional<XmlElement> sibling = nextSibling();
    while (sibling && sibling->name() != name)
        sibling = sibling->nextSibling();
    return sibling;
}

// Joins the texts at every depth in document order, from the node after this one up to its end. A
// text node keeps its text in name: for <a><b>x</b>y</a> nodes 2 and 3 give "xy". Passing the same
// string again reuses its memory.
void XmlElement::stringValue(std::string& out) const
{
    out.clear();
    const XmlReader::Node& node = mpReader->mNodes[mIndex];
    for (uint32_t i = mIndex + 1; i < node.end; ++i)
        if (!mpReader->mNodes[i].element)
            out.append(mpReader->text(mpReader->mNodes[i].name));
}

std::string XmlElement::stringValue() const
{
    std::string out;
    stringValue(out);
    return out;
}

} // namespace fnd
