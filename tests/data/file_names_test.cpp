// One rule for the names of files taken from data, clerks and peers.
#include "data/file_names.h"

#include <gtest/gtest.h>

// LastPart keeps what follows the last slash or backslash, while Dashes keeps the whole text and
// turns separators and other reserved characters into dashes, so "12/2024" becomes "12-2024".
// Control and format characters and leading dots are dropped in both.
TEST(SafeFileName, NoFormatCharactersLeadingDotsOrFolders) {
    const struct {
        const char* nome;
        data::Slashes barras;
        const char* seguro;
    } casos[] = {
        {"nota\u202Efdp.exe.xml", data::Slashes::LastPart, "notafdp.exe.xml"},
        {"nota\u200Bfiscal\u2066.xml", data::Slashes::LastPart, "notafiscal.xml"},
        {".bashrc.xml", data::Slashes::LastPart, "bashrc.xml"},
        {" ..\\..\\.profile", data::Slashes::LastPart, "profile"},
        {"../../etc/passwd", data::Slashes::LastPart, "passwd"},
        {"a\nb\x01.pdf", data::Slashes::LastPart, "ab.pdf"},
        {"Acerto: 12/2024 <final>?", data::Slashes::Dashes, "Acerto- 12-2024 -final--"},
        {".oculto/\u202Etxt", data::Slashes::Dashes, "oculto-txt"},
        {"..", data::Slashes::LastPart, "padrao"},
    };
    // The last argument is the fallback, used when nothing is left, as with "..".
    for (const auto& c : casos)
        EXPECT_EQ(data::safeFileName(QString::fromUtf8(c.nome), c.barras, QStringLiteral("padrao")),
                  QString::fromUtf8(c.seguro))
            << c.nome;
}
