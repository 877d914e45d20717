#pragma once
// The demo lot of the weighing waybill (slaughtered today, 70 weighings of
// Boi and Garrote) with the waybill datasets opened on it, and the pages of
// a layout compared with a golden text kept with the tests
// (KARVO_GOLDEN_UPDATE=1 rewrites it).

#include "tests/support/demo_fixture.h"

#include "purchase/orders/waybills/dados_romaneio.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <textprint/text_pages.h>

#include <QFile>

#include <gtest/gtest.h>
#include "tests/support/paths.h"

namespace romaneio_test {

class RomaneioDemo : public karvo_test::DemoTest {
protected:
    void SetUp() override {
        hostdb::clock::setFixed(QDateTime(QDate(2026, 3, 16), QTime(9, 0)));  // the demo's "today"
        DemoTest::SetUp();
        lote = scalar("SELECT ID_LOTE_ABATE FROM KARVO_PEC.LOTE_ABATE WHERE OBSERVACOES LIKE 'Lote com animais%'");
        ASSERT_FALSE(lote.isNull());
        dados = std::make_unique<purchase::waybills::DadosRomaneio>();
        dados->codigoEmpresa = 1;
    }
    void TearDown() override {
        dados.reset();
        DemoTest::TearDown();
        hostdb::clock::reset();
    }
    void configura(const QVariant& layout, const QVariant& subLayout) {
        exec("UPDATE KARVO.CONFIG_KARVO SET LAYOUT_ROMANEIO_ORDEM_COMPRA = :L, LAYOUT_PESAGEM_CARCACA = :S",
             {{"L", layout}, {"S", subLayout}});
    }
    // The pages of a layout for the lot, as the dispatch frames them.
    textprint::TextPages compoe(void (*layout)(purchase::waybills::DadosRomaneio&, textprint::TextPages&),
                                const QVariant& idLote = {}) {
        const QVariant id = idLote.isNull() ? lote : idLote;
        dados->abreLote(id);
        dados->abrePrincipal(id, false);
        dados->ultima_cabeca = 0;
        textprint::TextPages p;
        p.TamanhoQteLinhas = 66;
        p.TamanhoQteColunas = 90;
        p.Abrir();
        layout(*dados, p);
        return p;
    }
    QVariant lote;
    std::unique_ptr<purchase::waybills::DadosRomaneio> dados;
};

inline QString golden(const QString& nome) {
    return karvo_test::sourcePath("/tests/purchase/orders/waybills/golden/") + nome;
}

// The text file of the pages against the golden file (line ends shown as LF).
inline void confere(const textprint::TextPages& p, const QString& nome) {
    QString texto = QString::fromUtf8(p.textoArquivo());
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QFile f(golden(nome));
    if (qEnvironmentVariableIntValue("KARVO_GOLDEN_UPDATE") == 1) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto.toUtf8());
        return;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
    EXPECT_EQ(texto.toStdString(), QString::fromUtf8(f.readAll()).toStdString()) << nome.toStdString();
}

// The first page and line (1-based) holding a text; {0, 0} when none does.
inline std::pair<int, int> onde(const textprint::TextPages& p, const QString& texto) {
    for (int pg = 1; pg <= p.Paginas(); ++pg)
        for (int l = 1; l <= p.TamanhoQteLinhas; ++l)
            if (p.textoLinha(pg, l).contains(texto)) return {pg, l};
    return {0, 0};
}

}  // namespace romaneio_test
