// The order detail's receivings grid: "Procedência" is the order's origin,
// else the receiving's owner, "-" and its ranch.

#include "tests/purchase/ordem_demo.h"

#include <ui/controls.h>
#include <ui/dbgrid.h>

#include <QAbstractItemModel>

namespace {

using purchase_test::OrdemDemo;

class Recebimentos : public OrdemDemo {
protected:
    // The texts of a column of the receivings grid, as the user reads them.
    QStringList coluna(TF_OrdemCompraDetalhe& d, const QString& titulo) {
        d.PageControl2->setActivePage(d.TabSheet9);
        d.PageControl2Change(d.PageControl2);
        TDBGrid* g = d.DBGridRecebimento;
        int c = -1;
        for (int i = 0; i < g->Columns.Count(); ++i)
            if (g->Columns[i]->TitleCaption() == titulo) c = i;
        EXPECT_GE(c, 0) << titulo.toStdString();
        QStringList r;
        for (int row = 0; row < g->model()->rowCount(); ++row)
            r << g->model()->index(row, c).data(Qt::DisplayRole).toString();
        return r;
    }
};

TEST_F(Recebimentos, OriginIsTheOrdersElseTheOwnerAndRanch) {
    // Order 1 names its origin; the destination's abbreviation is not it.
    session->execute(
        "UPDATE KARVO_PEC.ORDEM_COMPRA_GADO SET ID_DESTINO_ABATE = "
        "(SELECT MIN(ID_DESTINO_ABATE) FROM KARVO_PEC.DESTINO_ABATE) WHERE ID_ORDEM_COMPRA_GADO IN (1, 2)");
    EXPECT_EQ(coluna(mostra(1, 1), QString::fromUtf8("Procedência")),
              QStringList{QString::fromUtf8("Fazenda Boa Vista - Uberaba/MG")});
    detalhe->MainTable->Cancel();
    // Order 2 has none: its receiving's owner and ranch.
    session->execute(
        "UPDATE KARVO_PEC.RECEBIMENTO_GADO SET ID_ENTIDADE_PROPRIETARIO = "
        "(SELECT ID_ENTIDADE FROM KARVO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = 1002) "
        "WHERE ID_ORDEM_COMPRA_GADO = 2");
    EXPECT_EQ(coluna(mostra(1, 2), QString::fromUtf8("Procedência")),
              QStringList{QString::fromUtf8("Maria Aparecida Lopes-Fazenda Santa Rita")});
    detalhe->MainTable->Cancel();
}

}  // namespace
