#pragma once
// The producer-invoice records of the notes of selection list 1, and their
// comparison with a golden file kept with the tests (carriage returns shown
// as line ends so that the file reads by eye).

#include "edoc/nfe/records/dados_nfe.h"
#include "edoc/nfe/records/registros_nfe.h"

#include "framework/routines/utilities.h"

#include <hostdb/hostdb.h>

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>
#include "tests/support/paths.h"

namespace nfe_test {

inline void seleciona(hostdb::Session& s, std::initializer_list<QVariant> sequenciais) {
    s.execute(QStringLiteral("DELETE FROM KARVO.CLAUSULA_IN WHERE CHAVE = 1"));
    for (const QVariant& v : sequenciais)
        s.execute(QStringLiteral("INSERT INTO KARVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, :v)"), {{QStringLiteral("v"), v}});
}

// Each note's records, de-accented as the generation stores them.
inline QStringList registros(hostdb::Session& s, const QString& tpnf) {
    nfe::DadosNFe dados(s, tpnf);
    QStringList out;
    for (const nfe::LinhaNFe& h : dados.Cabecalhos()) out << RemoveAcentos(nfe::RegistrosNotaNFe(dados.Nota(h)));
    return out;
}

inline QString golden(const QString& nome) { return karvo_test::sourcePath("/tests/edoc/nfe/records/golden/") + nome; }

// The text against the golden file; KARVO_GOLDEN_UPDATE=1 rewrites the file.
inline void confere(const QString& texto, const QString& nome) {
    EXPECT_FALSE(texto.contains(QLatin1Char('\n'))) << "records end with a carriage return only";
    QString legivel = texto;
    legivel.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QFile f(golden(nome));
    if (qEnvironmentVariableIntValue("KARVO_GOLDEN_UPDATE") == 1) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(legivel.toUtf8());
        return;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
    EXPECT_EQ(legivel.toStdString(), QString::fromUtf8(f.readAll()).toStdString());
}

// The record of a tag (the first one, or the n-th), empty when there is none.
inline QString registro(const QString& texto, const QString& tag, int n = 1) {
    for (const QString& r : texto.split(QLatin1Char('\r')))
        if (r.startsWith(tag + QLatin1Char('|')) && --n == 0) return r;
    return {};
}

inline QStringList tags(const QString& texto) {
    QStringList out;
    for (const QString& r : texto.split(QLatin1Char('\r'), Qt::SkipEmptyParts)) out << r.section(QLatin1Char('|'), 0, 0);
    return out;
}

}  // namespace nfe_test
