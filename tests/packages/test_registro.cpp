// Every stored routine of the layer is found by its name: KARVO_FIN.PKG_X.Y in
// packages/karvo_fin/pkg_x.cpp, a stand-alone KARVO.F in packages/karvo/f.cpp;
// the program's routines are all the layer's, and every file of a schema
// folder registers what it holds.
#include "packages/registro.h"
#include "tests/support/paths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSet>


namespace {

using hostdb::packages::arquivoDaRotina;
using hostdb::packages::rotinasDaCamada;

// The file a routine's name asks for.
QString arquivoDoNome(const QString& nome) {
    const QStringList partes = nome.split(QLatin1Char('.'));
    if (partes.size() < 2 || partes.size() > 3) return {};
    return partes[0].toLower() + QLatin1Char('/') + partes[1].toLower() + QStringLiteral(".cpp");
}

TEST(Registro, EveryRoutineIsInTheFileNamedAfterItsPackage) {
    const std::vector<QString> rotinas = rotinasDaCamada();
    ASSERT_GT(rotinas.size(), 100u);
    for (const QString& nome : rotinas) {
        const QString esperado = arquivoDoNome(nome);
        EXPECT_EQ(arquivoDaRotina(nome).toStdString(), esperado.toStdString()) << nome.toStdString();
        EXPECT_TRUE(QFileInfo::exists(karvo_test::sourcePath("/packages/") + esperado)) << esperado.toStdString();
        const hostdb::Routine* r = hostdb::findRoutine(nome);
        ASSERT_NE(r, nullptr) << nome.toStdString();
        EXPECT_EQ(r->name, nome);
    }
    EXPECT_TRUE(arquivoDaRotina(QStringLiteral("KARVO.NAO_EXISTE")).isEmpty());
    EXPECT_EQ(arquivoDaRotina(QStringLiteral("karvo_pec.pkg_lote_abate.liberar_pesagem")).toStdString(),
              "karvo_pec/pkg_lote_abate.cpp");
}

// A program that links only the host database and the layer knows no routine
// the layer did not register.
TEST(Registro, TheHostDatabaseHoldsOnlyTheLayersRoutines) {
    const std::vector<QString> daCamada = rotinasDaCamada();
    EXPECT_EQ(hostdb::routineNames(), daCamada);
}

// A file whose register function its folder does not call would hold routines
// no program finds: every source of a schema folder registers at least one.
TEST(Registro, EverySchemaFileRegistersItsRoutines) {
    QSet<QString> comRotinas;
    for (const QString& nome : rotinasDaCamada()) comRotinas.insert(arquivoDaRotina(nome));
    // A source with a header of its own is a rule the layer shares with the areas.
    const QDir raiz(karvo_test::sourcePath("/packages"));
    int arquivos = 0;
    for (const QString& pasta : raiz.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir dir(raiz.filePath(pasta));
        for (const QString& f : dir.entryList({QStringLiteral("*.cpp")}, QDir::Files)) {
            if (f == QLatin1String("registro.cpp") ||
                dir.exists(QFileInfo(f).completeBaseName() + QStringLiteral(".h")))
                continue;
            ++arquivos;
            EXPECT_TRUE(comRotinas.contains(pasta + QLatin1Char('/') + f)) << (pasta + '/' + f).toStdString();
        }
    }
    EXPECT_GT(arquivos, 50);
}

}  // namespace
