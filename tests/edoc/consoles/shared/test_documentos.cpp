// "Documentos" on the CT-e and MDF-e tabs: the documents dialog over the
// selected ids, then the freight letters' entry notes, with the buttons
// locked meanwhile; an account of the bank-slip service goes there instead.
#include "edoc/consoles/shared/documentos.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

struct Gravador {
    QStringList passos;
    edoc::documentos::Console console(const QString& remessa, bool mdfe) {
        edoc::documentos::Console c;
        c.tipoRemessaContaPadrao = [remessa] { return remessa; };
        c.incluirBoletosPlugBoleto = [this] { passos << "servico"; };
        c.habilitar = [this](bool sim) { passos << (sim ? "libera" : "trava"); };
        c.abaMDFeAtiva = [mdfe] { return mdfe; };
        c.abaCTeAtiva = [] { return true; };
        c.selecionarMDFe = [] { return QList<double>{180201, 180202}; };
        c.imprimeDocumentosCTe = [this](const QList<double>& ids) {
            QStringList t;
            for (double id : ids) t << QString::number(id, 'f', 0);
            passos << "dialogo " + t.join(',');
        };
        c.geraNotaEntradaCartaFrete = [this] { passos << "notas de entrada"; };
        return c;
    }
};

TEST(DocumentosMDFe, TheDialogOverTheSelectedMDFeThenTheEntryNotes) {
    Gravador g;
    auto c = g.console("SM", true);
    edoc::documentos::btnDocumentosClick(c);
    EXPECT_EQ(g.passos, (QStringList{"trava", "dialogo 180201,180202", "notas de entrada", "libera"}));

    // Called directly, as the MDF-e tab's selection hands its ids over.
    g.passos.clear();
    edoc::documentos::imprimeDocumentosMDFe(c, {7});
    EXPECT_EQ(g.passos, (QStringList{"dialogo 7", "notas de entrada"}));

    // The bank-slip service's account never reaches the documents; another type does nothing.
    for (const char* tipo : {"PM", "PA", "PG"}) {
        Gravador s;
        auto k = s.console(tipo, true);
        edoc::documentos::btnDocumentosClick(k);
        EXPECT_EQ(s.passos, QStringList{"servico"}) << tipo;
    }
    Gravador n;
    auto k = n.console("XX", true);
    edoc::documentos::btnDocumentosClick(k);
    EXPECT_TRUE(n.passos.isEmpty());
}

}  // namespace
