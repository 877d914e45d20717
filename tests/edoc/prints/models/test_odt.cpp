// Filling placeholders in ODT text, the safe names and the private folder.

#include "tests/edoc/prints/models/fixture_modelos.h"

#include "edoc/prints/models/arquivos_modelo.h"
#include "edoc/prints/models/erro_modelo.h"
#include "edoc/prints/models/odt.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

using modelos::preencheXml;

namespace {

// Checks placeholder filling first on bare XML strings and then on whole ODT packages, followed by
// the clean-up of file names and the life of the private folder. The helper goes through UTF-8 in
// both directions, so cases can be written and compared as text. None of these tests needs the
// database or the fake programs, and each builds its own input.
QString preenche(const QString& xml, const modelos::Valores& v) { return QString::fromUtf8(preencheXml(xml.toUtf8(), v)); }

}  // namespace

// The value lands where the placeholder begins, and tags found inside it are kept after the value.
// So `<<NO`, a span opening, `ME>`, the span closing and `>` become `Ana` followed by the empty
// span, and the XML stays well formed.
TEST(Odt, PlaceholdersAreFilledWhereverTheyStand) {
    // VAZIO is known but empty, unlike OUTRO in the cases below, which isn't in the map at all;
    // the two must behave differently.
    const modelos::Valores v{{"NOME", "Ana"}, {"CIDADE", "Rio Verde"}, {"VAZIO", ""}};
    struct Caso {
        const char* xml;
        const char* esperado;
    } casos[] = {
        // used twice, and beside text
        {"<text:p>&lt;&lt;NOME&gt;&gt; e &lt;&lt;NOME&gt;&gt;!</text:p>", "<text:p>Ana e Ana!</text:p>"},
        // split by the word processor over runs of text
        {"<text:p>Sr. &lt;&lt;NO<text:span text:style-name=\"T1\">ME&gt;</text:span>&gt; de &lt;<text:bookmark text:name=\"b\"/>&lt;CIDADE&gt;&gt;</text:p>",
         "<text:p>Sr. Ana<text:span text:style-name=\"T1\"></text:span> de Rio Verde<text:bookmark text:name=\"b\"/></text:p>"},
        // the name compared without case; unknown names stay
        {"<text:p>&lt;&lt;nome&gt;&gt; &lt;&lt;OUTRO&gt;&gt;</text:p>", "<text:p>Ana &lt;&lt;OUTRO&gt;&gt;</text:p>"},
        // an empty value empties the placeholder
        {"<text:p>[&lt;&lt;VAZIO&gt;&gt;]</text:p>", "<text:p>[]</text:p>"},
        // a placeholder does not run across paragraphs
        {"<text:p>&lt;&lt;NO</text:p><text:p>ME&gt;&gt;</text:p>", "<text:p>&lt;&lt;NO</text:p><text:p>ME&gt;&gt;</text:p>"},
        // numeric character references decode like the named ones
        {"<text:p>&#60;&#60;CIDADE&#62;&#62;</text:p>", "<text:p>Rio Verde</text:p>"},
        // attributes with '>' inside quotes do not end a tag
        {"<text:p a=\"x>y\">&lt;&lt;NOME&gt;&gt;</text:p>", "<text:p a=\"x>y\">Ana</text:p>"},
    };
    for (const auto& c : casos) EXPECT_EQ(preenche(c.xml, v), QString::fromUtf8(c.esperado)) << c.xml;
}

TEST(Odt, ValuesAreEscapedAndNotSearchedAgain) {
    // The control character `\x01` isn't allowed in XML 1.0 and has to disappear. The value of A
    // looks like a placeholder for B: filling in a single pass leaves it as escaped text, while a
    // second pass would print "nunca".
    const modelos::Valores v{{"EMPRESA", QStringLiteral("Ação & <Cia> \"X\"\x01")}, {"A", "<<B>>"}, {"B", "nunca"}};
    EXPECT_EQ(preenche("<text:p>&lt;&lt;EMPRESA&gt;&gt;|&lt;&lt;A&gt;&gt;</text:p>", v),
              QStringLiteral("<text:p>Ação &amp; &lt;Cia&gt; \"X\"|&lt;&lt;B&gt;&gt;</text:p>"));
}

TEST(Odt, FillsContentAndStylesAndKeepsTheRest) {
    const QByteArray odt = karvo_test::odtDeTeste({"Carta a &lt;&lt;NOME&gt;&gt;"}, "Rodapé de &lt;&lt;NOME&gt;&gt;");
    ASSERT_TRUE(modelos::ehOdt(odt));
    const QByteArray cheio = modelos::preencheOdt(odt, {{"NOME", "Ana"}});
    ASSERT_TRUE(modelos::ehOdt(cheio));
    const auto membros = modelos::leZip(cheio);
    ASSERT_EQ(membros.size(), 4u);
    // The member order matters: a zip local header is 30 bytes long, so the first member's name
    // begins at offset 30.
    EXPECT_EQ(membros[0].first, "mimetype");
    EXPECT_EQ(membros[0].second, "application/vnd.oasis.opendocument.text");
    // stored, so the type can be read at a fixed place
    EXPECT_EQ(cheio.mid(30, 8), "mimetype");
    EXPECT_TRUE(membros[1].second.contains("Carta a Ana"));
    EXPECT_TRUE(QString::fromUtf8(membros[2].second).contains(QStringLiteral("Rodapé de Ana")));
    EXPECT_EQ(membros[3].second, "<manifest/>");
    // Starting with the letters of a zip signature isn't enough, and neither is a readable zip
    // whose mimetype names another format.
    EXPECT_FALSE(modelos::ehOdt("PK not a zip"));
    EXPECT_FALSE(modelos::ehOdt(karvo_test::odtDeTeste({}, {}, "application/msword")));
    EXPECT_THROW(modelos::preencheOdt("isto não é um zip", {}), modelos::ErroModelo);
}

TEST(ArquivosModelo, NamesFromDataKeepOnlyTheirLastPart) {
    const std::pair<const char*, const char*> casos[] = {
        {"carta.odt", "carta.odt"},          {"../../etc/passwd", "passwd"},
        {"C:\\Modelos\\..\\termo.docx", "termo.docx"}, {"..carta.odt", "carta.odt"},
        {" .oculto", "oculto"},              {"pasta/", ""},
        {"..", ""},                          {"", ""},
        {"a\nb.odt", "ab.odt"},
    };
    // Slash and backslash both separate parts, leading dots and spaces go, and line breaks are
    // dropped. An empty result means that no usable name is left.
    for (const auto& [de, para] : casos) EXPECT_EQ(modelos::nomeArquivoSeguro(QString::fromUtf8(de)), QString::fromUtf8(para)) << de;
}

TEST(ArquivosModelo, PrivateFolderWritesNothingThroughALinkAndGoesAway) {
    karvo_test::TempFolder fora;
    const QString alvo = fora.file("alvo.txt");
    {
        // The inner scope closes the file, so its content is on disk before the link is made.
        QFile f(alvo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("intocado");
    }
    QString caminho;
    {
        // The folder lives only in this block, so its destructor has run by the time the checks
        // below look for it.
        modelos::PastaPrivada pasta;
        caminho = pasta.caminho();
        struct stat st {};
        ASSERT_EQ(::stat(caminho.toLocal8Bit().constData(), &st), 0);
        // The mask leaves the permission bits alone: only the owner may enter the folder.
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        // someone's link at the name the model asks for
        ASSERT_EQ(::symlink(alvo.toLocal8Bit().constData(), pasta.arquivo("carta.odt").toLocal8Bit().constData()), 0);
        const QString escrito = pasta.grava("carta.odt", "novo");
        // `lstat` doesn't follow links. Plain `stat` would report the target, also a regular file,
        // and hide a link left in place.
        ASSERT_EQ(::lstat(escrito.toLocal8Bit().constData(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        // A subfolder and a second file make the removal deal with more than one plain file.
        pasta.subpasta("pdf");
        pasta.grava("outro.odt", "x");
    }
    EXPECT_FALSE(QFileInfo::exists(caminho));
    QFile f(alvo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Neither the write nor the removal of the folder may have reached the link's target.
    EXPECT_EQ(f.readAll(), "intocado");
}
