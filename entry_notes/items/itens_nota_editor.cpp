// The note editor's items: the description and species item datasets with
// their defaults and checks, the item dialogs, and the note's values.
#include "entry_notes/editor/conjuntos_editor.h"
#include "entry_notes/editor/nota_entrada_detalhe.h"
#include "entry_notes/items/nota_entrada_detalhe_item.h"
#include "entry_notes/list/nota_entrada.h"
#include "entry_notes/taxes/tributos_nota_entrada.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/grid_columns.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>
#include <ui/services.h>

namespace {

// The handle is dereferenced on the spot, so the library connection has to be open before any
// handler below runs.
hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }



// The quoted "Valor Total" is worked out by the query: a KG item multiplies its unit price by
// PESO, any other unit, or none, by QUANTIDADE. With a price of 10.00, a weight of 250.5 and a
// quantity of 3, KG gives 2505.00 and another unit gives 30.00. The LEFT JOINs keep items whose
// codes are empty or unknown, and the test on OPERACAO sits in the join rather than in the WHERE
// for the same reason. QUANTIDADE_TOTAL repeats the note's sum on each row.
const char* kItemNota =
    "SELECT /*3337*/ I.ID_ITEM_DESCRICAO_NOTA, I.SEQUENCIAL_NOTA_ENTRADA, I.DESCRICAO, "
    "SUBSTR(I.DESCRICAO, 1, 250) DESCRICAO_ITEM, I.CODIGO_UNIDADE_MEDIDA, U.DESCRICAO DESCRICAO_UNIDADE_MEDIDA, I.PESO, "
    "I.QUANTIDADE, I.VALOR_UNITARIO, I.VALOR_TOTAL_ITEM, CAST(DECODE(I.CODIGO_UNIDADE_MEDIDA, 'KG', "
    "I.VALOR_UNITARIO * I.PESO, I.VALOR_UNITARIO * I.QUANTIDADE) AS BINARY_DOUBLE) \"Valor Total\", I.ALIQUOTA_ICMS, I.REDUCAO_ICMS, "
    "I.ALIQUOTA_IPI, I.VALOR_IPI, I.CODIGO_SITUACAO_TRIBUTARIA, S.DESCRICAO DESCRICAO_SITUACAO_TRIBUTARIA, "
    "I.SITUACAO_TRIBUTARIA_IPI, SI.DESCRICAO DESCRICAO_SITUACAO_IPI, I.ID_CLASSIFICACAO_FISCAL, "
    "C.CODIGO_CLASSIFICACAO CODIGO_CLASSIFICACAO_FISCAL, SUBSTR(C.DESCRICAO, 1, 254) DESCRICAO_CLASSIFICACAO_FISCAL, "
    "I.CODIGO_BASE_CREDITO_PISCOFINS, B.DESCRICAO descricao_Base_credito, I.CODIGO_TIPO_CREDITO_PISCOFINS, "
    "T.DESCRICAO descricao_tipo_credito, I.SITUACAO_TRIBUTARIA_PIS, I.SITUACAO_TRIBUTARIA_COFINS, "
    "P.DESCRICAO descricao_situacao_pis_cofins, I.BASE_CALCULO_PIS, I.BASE_CALCULO_COFINS, "
    "I.ALIQUOTA_PERCENTUAL_PIS, I.ALIQUOTA_PERCENTUAL_COFINS, I.CRED_PRESUMIDO_PISCOFINS, I.VALOR_PIS_NFE, "
    "I.VALOR_COFINS_NFE, (SELECT SUM(Q.QUANTIDADE) FROM KARVO_PEC.ITEM_DESCRICAO_NOTA Q "
    "WHERE Q.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA) QUANTIDADE_TOTAL "
    "FROM KARVO_PEC.ITEM_DESCRICAO_NOTA I "
    "LEFT JOIN KARVO_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = I.CODIGO_UNIDADE_MEDIDA "
    "LEFT JOIN KARVO_FIS.SITUACAO_TRIBUTARIA S ON S.CODIGO_SITUACAO_TRIBUTARIA = I.CODIGO_SITUACAO_TRIBUTARIA "
    "LEFT JOIN KARVO_FIS.SITUACAO_TRIBUTARIA_IPI SI ON SI.CODIGO_SITUACAO_IPI = I.SITUACAO_TRIBUTARIA_IPI "
    "LEFT JOIN KARVO_FIS.CLASSIFICACAO_FISCAL C ON C.ID_CLASSIFICACAO_FISCAL = I.ID_CLASSIFICACAO_FISCAL "
    "LEFT JOIN KARVO_FIS.BASE_CREDITO_PIS_COFINS B ON B.CODIGO_CREDITO = I.CODIGO_BASE_CREDITO_PISCOFINS "
    "LEFT JOIN KARVO_FIS.TIPO_CREDITO_PIS_COFINS T ON T.CODIGO_CREDITO = I.CODIGO_TIPO_CREDITO_PISCOFINS "
    "LEFT JOIN KARVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS P ON P.CODIGO_SITUACAO_PIS_COFINS = I.SITUACAO_TRIBUTARIA_PIS "
    "AND P.OPERACAO = 'E' "
    "WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA ORDER BY I.ID_ITEM_DESCRICAO_NOTA";

// The insert matches this list to its binds by position, so a new column must go in at the same
// place in both. The update spells out its own columns and has to be extended separately.
#define ITEM_NOTA_COLUNAS                                                                                              \
    "ID_ITEM_DESCRICAO_NOTA, SEQUENCIAL_NOTA_ENTRADA, DESCRICAO, CODIGO_UNIDADE_MEDIDA, PESO, QUANTIDADE, "           \
    "VALOR_UNITARIO, VALOR_TOTAL_ITEM, ALIQUOTA_ICMS, REDUCAO_ICMS, ALIQUOTA_IPI, VALOR_IPI, "                        \
    "CODIGO_SITUACAO_TRIBUTARIA, SITUACAO_TRIBUTARIA_IPI, ID_CLASSIFICACAO_FISCAL, CODIGO_BASE_CREDITO_PISCOFINS, "  \
    "CODIGO_TIPO_CREDITO_PISCOFINS, SITUACAO_TRIBUTARIA_PIS, SITUACAO_TRIBUTARIA_COFINS, BASE_CALCULO_PIS, "          \
    "BASE_CALCULO_COFINS, ALIQUOTA_PERCENTUAL_PIS, ALIQUOTA_PERCENTUAL_COFINS, CRED_PRESUMIDO_PISCOFINS, "            \
    "VALOR_PIS_NFE, VALOR_COFINS_NFE"

// Only columns of the item table are written; the joined descriptions and the calculated "Valor
// Total" have no place here. The calculated total reaches the table through VALOR_TOTAL_ITEM,
// which BeforePost fills.
const char* kInsereItemNota =
    "INSERT /*3337*/ INTO KARVO_PEC.ITEM_DESCRICAO_NOTA (" ITEM_NOTA_COLUNAS ") VALUES (:ID_ITEM_DESCRICAO_NOTA, "
    ":SEQUENCIAL_NOTA_ENTRADA, :DESCRICAO, :CODIGO_UNIDADE_MEDIDA, :PESO, :QUANTIDADE, :VALOR_UNITARIO, "
    ":VALOR_TOTAL_ITEM, :ALIQUOTA_ICMS, :REDUCAO_ICMS, :ALIQUOTA_IPI, :VALOR_IPI, :CODIGO_SITUACAO_TRIBUTARIA, "
    ":SITUACAO_TRIBUTARIA_IPI, :ID_CLASSIFICACAO_FISCAL, :CODIGO_BASE_CREDITO_PISCOFINS, "
    ":CODIGO_TIPO_CREDITO_PISCOFINS, :SITUACAO_TRIBUTARIA_PIS, :SITUACAO_TRIBUTARIA_COFINS, :BASE_CALCULO_PIS, "
    ":BASE_CALCULO_COFINS, :ALIQUOTA_PERCENTUAL_PIS, :ALIQUOTA_PERCENTUAL_COFINS, :CRED_PRESUMIDO_PISCOFINS, "
    ":VALOR_PIS_NFE, :VALOR_COFINS_NFE)";
// By the TUpdateSQL convention the OLD_ bind carries the key as it was before the edit, so the
// statement finds the stored row. The key itself is not among the updated columns.
const char* kAlteraItemNota =
    "UPDATE /*3337*/ KARVO_PEC.ITEM_DESCRICAO_NOTA SET SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA, "
    "DESCRICAO = :DESCRICAO, CODIGO_UNIDADE_MEDIDA = :CODIGO_UNIDADE_MEDIDA, PESO = :PESO, QUANTIDADE = :QUANTIDADE, "
    "VALOR_UNITARIO = :VALOR_UNITARIO, VALOR_TOTAL_ITEM = :VALOR_TOTAL_ITEM, ALIQUOTA_ICMS = :ALIQUOTA_ICMS, "
    "REDUCAO_ICMS = :REDUCAO_ICMS, ALIQUOTA_IPI = :ALIQUOTA_IPI, VALOR_IPI = :VALOR_IPI, "
    "CODIGO_SITUACAO_TRIBUTARIA = :CODIGO_SITUACAO_TRIBUTARIA, SITUACAO_TRIBUTARIA_IPI = :SITUACAO_TRIBUTARIA_IPI, "
    "ID_CLASSIFICACAO_FISCAL = :ID_CLASSIFICACAO_FISCAL, CODIGO_BASE_CREDITO_PISCOFINS = "
    ":CODIGO_BASE_CREDITO_PISCOFINS, CODIGO_TIPO_CREDITO_PISCOFINS = :CODIGO_TIPO_CREDITO_PISCOFINS, "
    "SITUACAO_TRIBUTARIA_PIS = :SITUACAO_TRIBUTARIA_PIS, SITUACAO_TRIBUTARIA_COFINS = :SITUACAO_TRIBUTARIA_COFINS, "
    "BASE_CALCULO_PIS = :BASE_CALCULO_PIS, BASE_CALCULO_COFINS = :BASE_CALCULO_COFINS, ALIQUOTA_PERCENTUAL_PIS = "
    ":ALIQUOTA_PERCENTUAL_PIS, ALIQUOTA_PERCENTUAL_COFINS = :ALIQUOTA_PERCENTUAL_COFINS, CRED_PRESUMIDO_PISCOFINS = "
    ":CRED_PRESUMIDO_PISCOFINS, VALOR_PIS_NFE = :VALOR_PIS_NFE, VALOR_COFINS_NFE = :VALOR_COFINS_NFE "
    "WHERE ID_ITEM_DESCRICAO_NOTA = :OLD_ID_ITEM_DESCRICAO_NOTA";
const char* kExcluiItemNota =
    "DELETE /*3337*/ FROM KARVO_PEC.ITEM_DESCRICAO_NOTA WHERE ID_ITEM_DESCRICAO_NOTA = :OLD_ID_ITEM_DESCRICAO_NOTA";

// The species is an inner join, so an item without a matching species does not appear at all,
// while the tax and unit codes may be missing. "TOTAL DOS PRODUTOS" is quantity times unit price
// whatever the unit; the stored VALOR_TOTAL is read beside it and is the one the grid shows and
// CalculaValores adds up.
const char* kItemEspecie =
    "SELECT /*3337*/ I.ID_ITEM_ESPECIE_NOTA, I.SEQUENCIAL_NOTA_ENTRADA, I.ID_ESPECIE_GADO, E.DESCRICAO, "
    "I.QUANTIDADE_CABECAS, I.QUANTIDADE, I.VALOR_UNITARIO, I.VALOR_TOTAL, CAST(I.QUANTIDADE * I.VALOR_UNITARIO "
    "AS BINARY_DOUBLE) \"TOTAL DOS PRODUTOS\", I.ALIQUOTA_ICMS, I.CODIGO_SITUACAO_TRIBUTARIA, S.DESCRICAO DESCRICAO_SITUACAO_TRIBUTARIA, "
    "I.CODIGO_UNIDADE_MEDIDA, U.DESCRICAO DESC_UNIDADE_MEDIDA, I.SITUACAO_TRIBUTARIA_IPI, "
    "SI.DESCRICAO DESCRICAO_SITUACAO_IPI, I.BASE_CALCULO_IPI, I.BASE_CALCULO_ICMS, I.ALIQUOTA_IPI_NFE, "
    "I.VALOR_IPI_NFE, I.SITUACAO_TRIBUTARIA_PIS, P.DESCRICAO descricao_situacao_pis_cofins, I.BASE_CALCULO_PIS, "
    "I.ALIQUOTA_PERCENTUAL_PIS, I.VALOR_PIS_NFE, I.SITUACAO_TRIBUTARIA_COFINS, I.BASE_CALCULO_COFINS, "
    "I.ALIQUOTA_PERCENTUAL_COFINS, I.VALOR_COFINS_NFE, I.REDUCAO_BASE_ICMS, I.CODIGO_TIPO_CREDITO_PISCOFINS, "
    "T.DESCRICAO descricao_tipo_credito, I.CODIGO_BASE_CREDITO_PISCOFINS, B.DESCRICAO descricao_Base_credito, "
    "I.CRED_PRESUMIDO_PISCOFINS, I.INCENTIVO_PRECOCE "
    "FROM KARVO_PEC.ITEM_ESPECIE_NOTA I JOIN KARVO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO "
    "LEFT JOIN KARVO_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = I.CODIGO_UNIDADE_MEDIDA "
    "LEFT JOIN KARVO_FIS.SITUACAO_TRIBUTARIA S ON S.CODIGO_SITUACAO_TRIBUTARIA = I.CODIGO_SITUACAO_TRIBUTARIA "
    "LEFT JOIN KARVO_FIS.SITUACAO_TRIBUTARIA_IPI SI ON SI.CODIGO_SITUACAO_IPI = I.SITUACAO_TRIBUTARIA_IPI "
    "LEFT JOIN KARVO_FIS.BASE_CREDITO_PIS_COFINS B ON B.CODIGO_CREDITO = I.CODIGO_BASE_CREDITO_PISCOFINS "
    "LEFT JOIN KARVO_FIS.TIPO_CREDITO_PIS_COFINS T ON T.CODIGO_CREDITO = I.CODIGO_TIPO_CREDITO_PISCOFINS "
    "LEFT JOIN KARVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS P ON P.CODIGO_SITUACAO_PIS_COFINS = I.SITUACAO_TRIBUTARIA_PIS "
    "AND P.OPERACAO = 'E' "
    "WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA ORDER BY I.ID_ITEM_ESPECIE_NOTA";

// The item's own columns; the heads and the incentive flag the posting wrote stay.
#define ITEM_ESPECIE_SET                                                                                               \
    "SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA, ID_ESPECIE_GADO = :ID_ESPECIE_GADO, QUANTIDADE = :QUANTIDADE, " \
    "VALOR_UNITARIO = :VALOR_UNITARIO, VALOR_TOTAL = :VALOR_TOTAL, ALIQUOTA_ICMS = :ALIQUOTA_ICMS, "                 \
    "CODIGO_SITUACAO_TRIBUTARIA = :CODIGO_SITUACAO_TRIBUTARIA, CODIGO_UNIDADE_MEDIDA = :CODIGO_UNIDADE_MEDIDA, "     \
    "SITUACAO_TRIBUTARIA_IPI = :SITUACAO_TRIBUTARIA_IPI, BASE_CALCULO_IPI = :BASE_CALCULO_IPI, "                     \
    "BASE_CALCULO_ICMS = :BASE_CALCULO_ICMS, ALIQUOTA_IPI_NFE = :ALIQUOTA_IPI_NFE, VALOR_IPI_NFE = :VALOR_IPI_NFE, " \
    "SITUACAO_TRIBUTARIA_PIS = :SITUACAO_TRIBUTARIA_PIS, BASE_CALCULO_PIS = :BASE_CALCULO_PIS, "                     \
    "ALIQUOTA_PERCENTUAL_PIS = :ALIQUOTA_PERCENTUAL_PIS, VALOR_PIS_NFE = :VALOR_PIS_NFE, "                           \
    "SITUACAO_TRIBUTARIA_COFINS = :SITUACAO_TRIBUTARIA_COFINS, BASE_CALCULO_COFINS = :BASE_CALCULO_COFINS, "         \
    "ALIQUOTA_PERCENTUAL_COFINS = :ALIQUOTA_PERCENTUAL_COFINS, VALOR_COFINS_NFE = :VALOR_COFINS_NFE, "               \
    "REDUCAO_BASE_ICMS = :REDUCAO_BASE_ICMS, CODIGO_TIPO_CREDITO_PISCOFINS = :CODIGO_TIPO_CREDITO_PISCOFINS, "       \
    "CODIGO_BASE_CREDITO_PISCOFINS = :CODIGO_BASE_CREDITO_PISCOFINS, CRED_PRESUMIDO_PISCOFINS = "                    \
    ":CRED_PRESUMIDO_PISCOFINS"

// QUANTIDADE_CABECAS and INCENTIVO_PRECOCE are left out here as in the update, so an item typed in
// the dialog takes the table's own defaults for them. Columns and binds pair by position.
const char* kInsereItemEspecie =
    "INSERT /*3337*/ INTO KARVO_PEC.ITEM_ESPECIE_NOTA (ID_ITEM_ESPECIE_NOTA, SEQUENCIAL_NOTA_ENTRADA, ID_ESPECIE_GADO, "
    "QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, ALIQUOTA_ICMS, CODIGO_SITUACAO_TRIBUTARIA, CODIGO_UNIDADE_MEDIDA, "
    "SITUACAO_TRIBUTARIA_IPI, BASE_CALCULO_IPI, BASE_CALCULO_ICMS, ALIQUOTA_IPI_NFE, VALOR_IPI_NFE, "
    "SITUACAO_TRIBUTARIA_PIS, BASE_CALCULO_PIS, ALIQUOTA_PERCENTUAL_PIS, VALOR_PIS_NFE, SITUACAO_TRIBUTARIA_COFINS, "
    "BASE_CALCULO_COFINS, ALIQUOTA_PERCENTUAL_COFINS, VALOR_COFINS_NFE, REDUCAO_BASE_ICMS, "
    "CODIGO_TIPO_CREDITO_PISCOFINS, CODIGO_BASE_CREDITO_PISCOFINS, CRED_PRESUMIDO_PISCOFINS) VALUES "
    "(:ID_ITEM_ESPECIE_NOTA, :SEQUENCIAL_NOTA_ENTRADA, :ID_ESPECIE_GADO, :QUANTIDADE, :VALOR_UNITARIO, :VALOR_TOTAL, "
    ":ALIQUOTA_ICMS, :CODIGO_SITUACAO_TRIBUTARIA, :CODIGO_UNIDADE_MEDIDA, :SITUACAO_TRIBUTARIA_IPI, "
    ":BASE_CALCULO_IPI, :BASE_CALCULO_ICMS, :ALIQUOTA_IPI_NFE, :VALOR_IPI_NFE, :SITUACAO_TRIBUTARIA_PIS, "
    ":BASE_CALCULO_PIS, :ALIQUOTA_PERCENTUAL_PIS, :VALOR_PIS_NFE, :SITUACAO_TRIBUTARIA_COFINS, :BASE_CALCULO_COFINS, "
    ":ALIQUOTA_PERCENTUAL_COFINS, :VALOR_COFINS_NFE, :REDUCAO_BASE_ICMS, :CODIGO_TIPO_CREDITO_PISCOFINS, "
    ":CODIGO_BASE_CREDITO_PISCOFINS, :CRED_PRESUMIDO_PISCOFINS)";
const char* kAlteraItemEspecie = "UPDATE /*3337*/ KARVO_PEC.ITEM_ESPECIE_NOTA SET " ITEM_ESPECIE_SET
                                 " WHERE ID_ITEM_ESPECIE_NOTA = :OLD_ID_ITEM_ESPECIE_NOTA";
const char* kExcluiItemEspecie =
    "DELETE /*3337*/ FROM KARVO_PEC.ITEM_ESPECIE_NOTA WHERE ID_ITEM_ESPECIE_NOTA = :OLD_ID_ITEM_ESPECIE_NOTA";

// The names must match the query's aliases exactly, including the space in "Valor Total". The grid
// shows that calculated total and not the stored VALOR_TOTAL_ITEM, which changes only when the row
// is posted.
const fw::GridColumn kColunasItem[] = {
    {"DESCRICAO_ITEM", {"Produto"}, 300},         {"CODIGO_UNIDADE_MEDIDA", {"Unidade"}, 60},
    {"PESO", {"Peso"}, 90},                       {"QUANTIDADE", {"Quantidade"}, 90},
    {"VALOR_UNITARIO", {"Valor Unitário"}, 100},  {"Valor Total", {"Valor Total"}, 110},
    {"CODIGO_SITUACAO_TRIBUTARIA", {"CST"}, 50},  {"ALIQUOTA_ICMS", {"% ICMS"}, 70},
    {"ALIQUOTA_IPI", {"% IPI"}, 70},              {"VALOR_IPI", {"Valor IPI"}, 90},
};
const fw::GridColumn kColunasEspecie[] = {
    {"DESCRICAO", {"Espécie"}, 200},              {"QUANTIDADE_CABECAS", {"Cabeças"}, 70},
    {"QUANTIDADE", {"Quantidade"}, 90},           {"CODIGO_UNIDADE_MEDIDA", {"Unidade"}, 60},
    {"VALOR_UNITARIO", {"Valor Unitário"}, 110},  {"VALOR_TOTAL", {"Valor Total"}, 110},
    {"CODIGO_SITUACAO_TRIBUTARIA", {"CST"}, 50},  {"ALIQUOTA_ICMS", {"% ICMS"}, 70},
};



// Turns a check's answer into a refusal: an empty message means the item is accepted. Otherwise
// Abort raises the silent exception, which, inside BeforePost, stops the post and leaves the row
// in edit with what was typed.
void recusaItem(const QString& msg) {
    if (msg.isEmpty()) return;
    MessageDlg(msg, mtError, mbOK);
    Abort();
}

}  // namespace

// Creates the two item datasets with their write statements and hangs the defaults and checks on
// their events. It opens nothing; the click handlers and CalculaValores open the datasets when
// they need them, so this has to run before any of those. As the rules sit on the datasets and not
// on the dialogs, they hold for every post, whoever starts it.
void TF_NotaEntradaDetalhe::montaItens() {
    Q_ItemNota = entry_notes::consultaCache(this, "Q_ItemNota", kItemNota);
    Upd_ItemNota = entry_notes::atualizacao(this, "Upd_ItemNota", Q_ItemNota, kInsereItemNota, kAlteraItemNota, kExcluiItemNota);
    Q_ItemEspecieNota = entry_notes::consultaCache(this, "Q_ItemEspecieNota", kItemEspecie);
    Upd_ItemEspecieNota = entry_notes::atualizacao(this, "Upd_ItemEspecieNota", Q_ItemEspecieNota, kInsereItemEspecie,
                                      kAlteraItemEspecie, kExcluiItemEspecie);
    // Only created and named here, with no SQL yet.
    Q_OutrosImpostos = new TQuery(this);
    Q_OutrosImpostos->setObjectName("Q_OutrosImpostos");

    Q_ItemNota->AfterOpen = [](TDataSet* d) {
        entry_notes::formata(d, {"VALOR_UNITARIO", "Valor Total", "ALIQUOTA_ICMS", "ALIQUOTA_IPI", "VALOR_IPI", "BASE_CALCULO_PIS",
                    "BASE_CALCULO_COFINS", "VALOR_PIS_NFE", "VALOR_COFINS_NFE"},
                "###,###,##0.00");
        entry_notes::formata(d, {"PESO"}, "###,###,##0.000");
        entry_notes::formata(d, {"ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS"}, "###,###,##0.0000");
        // The total comes from an expression of the query, and BeforePost takes the stored total
        // from this field, so it must accept a value while the item is edited.
        if (TField* f = d->FindField("Valor Total")) f->setReadOnly(false);
    };
    // The key is drawn from the sequence as soon as the row is begun, so an insert that is given
    // up leaves a gap in the numbers. The note's key is copied from the header, which must
    // therefore have one already; GravaSubRegistro is called before the dialog opens for that
    // reason.
    Q_ItemNota->AfterInsert = [this](TDataSet* d) {
        d->FieldByName("ID_ITEM_DESCRICAO_NOTA")->setValue(sessao().scalar("SELECT KARVO_PEC.SQ_ITEM_DESCRICAO_NOTA.NEXTVAL FROM DUAL"));
        d->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->setValue(campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
        // In SQL a null factor makes the whole product null, so an item left without weight or
        // price starts from 0 and still yields a total.
        for (const char* c : {"PESO", "VALOR_UNITARIO", "QUANTIDADE", "ALIQUOTA_ICMS", "REDUCAO_ICMS", "ALIQUOTA_IPI", "VALOR_IPI"})
            d->FieldByName(c)->setValue(0);
        d->FieldByName("CODIGO_UNIDADE_MEDIDA")->setValue("0");
        // The description is set along with the code because it comes from a join, which is not
        // evaluated for a row that exists only in the dataset. When no default is found, both
        // fields stay empty.
        if (auto s = entry_notes::SituacaoPadrao(sessao(), campo("SEQUENCIAL_NOTA_ENTRADA")->Value())) {
            d->FieldByName("CODIGO_SITUACAO_TRIBUTARIA")->setValue(s->first);
            d->FieldByName("DESCRICAO_SITUACAO_TRIBUTARIA")->setValue(s->second);
        }
    };
    // The order matters: derived fields are filled first, the checks then see the finished row,
    // and the money columns are treated last.
    Q_ItemNota->BeforePost = [](TDataSet* d) {
        // The stored total follows the total held in the calculated field, so the two agree once
        // the row is written.
        d->FieldByName("VALOR_TOTAL_ITEM")->setValue(d->FieldByName("Valor Total")->Value());
        // Repeats the query's SUBSTR on the client, so that the grid shows the new text without
        // reopening the dataset. A description of 300 characters shows its first 250, while
        // DESCRICAO keeps them all.
        d->FieldByName("DESCRICAO_ITEM")->setValue(d->FieldByName("DESCRICAO")->AsString().left(250));
        // COFINS takes its base and its tax situation from PIS, so whatever stood in these two
        // fields is overwritten at each post.
        d->FieldByName("BASE_CALCULO_COFINS")->setValue(d->FieldByName("BASE_CALCULO_PIS")->Value());
        d->FieldByName("SITUACAO_TRIBUTARIA_COFINS")->setValue(d->FieldByName("SITUACAO_TRIBUTARIA_PIS")->Value());
        // The dialog's IPI exit runs only when that dialog exists and edits this very dataset. It
        // comes before the check below, so the check sees any field it changes.
        if (F_NotaEntradaDetalheItem && F_NotaEntradaDetalheItem->MainTable == d) F_NotaEntradaDetalheItem->SituacaoIpiExit();
        // The row stores the classification's id, while the code is what the dataset offers for
        // typing. The id is looked up again at each post, so it cannot stay behind when the code
        // changes.
        d->FieldByName("ID_CLASSIFICACAO_FISCAL")
            ->setValue(entry_notes::ClassificacaoFiscal(sessao(), d->FieldByName("CODIGO_CLASSIFICACAO_FISCAL")->Value()));
        // The PIS/COFINS completeness runs here too: a refused item is never written.
        recusaItem(entry_notes::ChecaItemDescricao(sessao(), [d](const char* c) { return d->FieldByName(QString::fromUtf8(c))->Value(); }));
        // Runs only for an accepted item. The unit price, the weight, the quantity and the
        // percentages are left out of the list and keep their decimals.
        entry_notes::centavos(d, {"VALOR_TOTAL_ITEM", "VALOR_IPI", "BASE_CALCULO_PIS", "BASE_CALCULO_COFINS", "CRED_PRESUMIDO_PISCOFINS",
                     "VALOR_PIS_NFE", "VALOR_COFINS_NFE"});
    };
    // Adding the first item or deleting the last one changes whether the note has items, so
    // HabilitarCategoria runs after both events.
    Q_ItemNota->AfterPost = [this](TDataSet*) { HabilitarCategoria(); };
    Q_ItemNota->AfterDelete = [this](TDataSet*) { HabilitarCategoria(); };

    Q_ItemEspecieNota->AfterOpen = [](TDataSet* d) {
        entry_notes::formata(d, {"VALOR_UNITARIO", "VALOR_TOTAL", "TOTAL DOS PRODUTOS", "ALIQUOTA_ICMS", "ALIQUOTA_IPI_NFE",
                    "VALOR_IPI_NFE", "BASE_CALCULO_PIS", "BASE_CALCULO_COFINS", "VALOR_PIS_NFE", "VALOR_COFINS_NFE"},
                "###,###,##0.00");
        entry_notes::formata(d, {"ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS"}, "###,###,##0.0000");
    };
    // Follows the same pattern as the description item, but VALOR_TOTAL starts at 0 too, because
    // here the stored column is the one summed into the note.
    Q_ItemEspecieNota->AfterInsert = [this](TDataSet* d) {
        d->FieldByName("ID_ITEM_ESPECIE_NOTA")->setValue(sessao().scalar("SELECT KARVO_PEC.SQ_ITEM_ESPECIE_NOTA.NEXTVAL FROM DUAL"));
        d->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->setValue(campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
        for (const char* c : {"QUANTIDADE", "VALOR_UNITARIO", "VALOR_TOTAL", "ALIQUOTA_ICMS"}) d->FieldByName(c)->setValue(0);
        if (auto s = entry_notes::SituacaoPadrao(sessao(), campo("SEQUENCIAL_NOTA_ENTRADA")->Value())) {
            d->FieldByName("CODIGO_SITUACAO_TRIBUTARIA")->setValue(s->first);
            d->FieldByName("DESCRICAO_SITUACAO_TRIBUTARIA")->setValue(s->second);
        }
    };
    Q_ItemEspecieNota->BeforePost = [](TDataSet* d) {
        hostdb::Session& s = sessao();
        // The unit always comes from the species' own record and replaces any unit already in the
        // row. It is read at each post, so changing the species changes the unit as well.
        d->FieldByName("CODIGO_UNIDADE_MEDIDA")
            ->setValue(s.scalar("SELECT CODIGO_UNIDADE_MEDIDA FROM KARVO_PEC.ESPECIE_GADO WHERE ID_ESPECIE_GADO = :E",
                                {{"E", d->FieldByName("ID_ESPECIE_GADO")->Value()}}));
        // Only the situation is copied from PIS; the COFINS base of a species item keeps its own
        // value.
        d->FieldByName("SITUACAO_TRIBUTARIA_COFINS")->setValue(d->FieldByName("SITUACAO_TRIBUTARIA_PIS")->Value());
        // A species registered without a unit leaves the field empty, and the item is refused with
        // the species' name, so the user knows which record to complete.
        if (d->FieldByName("CODIGO_UNIDADE_MEDIDA")->AsString().isEmpty())
            recusaItem(QString::fromUtf8("É necessário cadastrar a unidade de Medida para a espécie ") +
                       s.scalar("SELECT DESCRICAO FROM KARVO_PEC.ESPECIE_GADO WHERE ID_ESPECIE_GADO = :E",
                                {{"E", d->FieldByName("ID_ESPECIE_GADO")->Value()}})
                           .toString() +
                       QString::fromUtf8(" no Cadastro de Espécie de Gado! "));
        // Reached only when the unit is known. The check reads the row through a function that
        // returns a field's value by its column name, so it does not depend on the dataset type.
        recusaItem(entry_notes::ValidaPisCofinsItem(s, [d](const char* c) { return d->FieldByName(QString::fromUtf8(c))->Value(); }));
        entry_notes::centavos(d, {"VALOR_TOTAL", "BASE_CALCULO_IPI", "BASE_CALCULO_ICMS", "VALOR_IPI_NFE", "BASE_CALCULO_PIS",
                     "VALOR_PIS_NFE", "BASE_CALCULO_COFINS", "VALOR_COFINS_NFE", "CRED_PRESUMIDO_PISCOFINS"});
    };
    Q_ItemEspecieNota->AfterPost = [this](TDataSet*) { HabilitarCategoria(); };
    Q_ItemEspecieNota->AfterDelete = [this](TDataSet*) { HabilitarCategoria(); };
}

// The six item buttons share one state, taken from somente_leitura. The click handlers rely on it:
// they test a button's enabled state before they open a dialog.
void TF_NotaEntradaDetalhe::habilitaItens() {
    const bool livre = !somente_leitura;
    for (TSpeedButton* b : {SpeedButton13, SpeedButton14, SpeedButton15, SpeedButton6, SpeedButton9, SpeedButton23})
        b->setEnabled(livre);
    fw::addColumns(DBGrid3, kColunasItem);
    fw::addColumns(DBGrid1, kColunasEspecie);
}

// One handler serves the three description buttons and tells them apart by Sender: SpeedButton13
// adds, SpeedButton15 deletes and anything else changes the current row. Changing or deleting in
// an empty list does nothing to the items, yet the note's values and taxes are still worked out
// again.
void TF_NotaEntradaDetalhe::SpeedButton13Click(QObject* Sender) {
    // The item refers to the note's key, so the note has to be stored first.
    GravaSubRegistro();
    // One button stands for all three, since habilitaItens sets them together.
    if (!SpeedButton13->isEnabled()) return;
    abre(Q_ItemNota);
    auto* d = F_NotaEntradaDetalheItem = TForm::Create<TF_NotaEntradaDetalheItem>(this);
    try {
        if (Sender == SpeedButton13) d->NovoRegistro(Q_ItemNota);
        else if (Sender == SpeedButton15) {
            if (!Q_ItemNota->IsEmpty()) d->ExcluiRegistro(Q_ItemNota, true, mrNone);
        } else if (!Q_ItemNota->IsEmpty())
            d->AlteraRegistro(Q_ItemNota);
    } catch (...) {
        // A dialog that ends in an exception may already have written items, so the note is
        // brought into line with them before the exception goes on to the caller.
        d->Free();
        CalculaValores();
        SpeedButton19Click(nullptr);
        throw;
    }
    d->Free();
    // The values come before the taxation, so the taxes are regenerated from a header that already
    // reflects the changed items.
    CalculaValores();
    SpeedButton19Click(nullptr);
}

// The species counterpart of SpeedButton13Click, with SpeedButton6 adding, SpeedButton23 deleting
// and anything else changing. It returns only if both the add and the change button are disabled.
void TF_NotaEntradaDetalhe::SpeedButton6Click(QObject* Sender) {
    GravaSubRegistro();
    if (!SpeedButton6->isEnabled() && !SpeedButton9->isEnabled()) return;
    abre(Q_ItemEspecieNota);
    auto* d = F_NotaEntradaDetalheItemEspecie = TForm::Create<TF_NotaEntradaDetalheItemEspecie>(this);
    // Frees the dialog on every way out. On a normal end that is after the recalculation below; on
    // an exception the recalculation is skipped and the dialog is still freed.
    struct Libera {
        TF_NotaEntradaDetalheItemEspecie* d;
        ~Libera() { d->Free(); }
    } libera{d};
    // Says that an action was started, not that the user confirmed it: adding and deleting set it
    // in any case, deleting even with an empty list. Only a change with no row to change leaves it
    // false, and then the taxes are not regenerated.
    bool mudou = false;
    if (Sender == SpeedButton6) {
        d->NovoRegistro(Q_ItemEspecieNota);
        mudou = true;
    } else if (Sender == SpeedButton23) {
        if (!Q_ItemEspecieNota->IsEmpty()) d->ExcluiRegistro(Q_ItemEspecieNota, true, mrNone);
        mudou = true;
    } else if (!Q_ItemEspecieNota->IsEmpty()) {
        d->AlteraRegistro(Q_ItemEspecieNota);
        mudou = true;
    }
    CalculaValores();
    if (mudou) SpeedButton19Click(nullptr);
}

// Gathers the items, settlements, credited taxes, settings and header values into one structure,
// has entry_notes::CalculaValores work out the result, and writes that back to the header. Nothing
// is posted here: the header is left in edit, and the new values are stored when the note is
// saved.
void TF_NotaEntradaDetalhe::CalculaValores() {
    // Without a key there are no items or settlements to look up.
    if (!MainTable || campo("SEQUENCIAL_NOTA_ENTRADA")->IsNull()) return;
    hostdb::Session& s = sessao();
    const QVariant nota = campo("SEQUENCIAL_NOTA_ENTRADA")->Value();
    entry_notes::EntradaValores e;
    e.servico = servico();
    abre(Q_Consulta_Acerto);
    e.encerrado = Q_Consulta_Acerto->FieldByName("ENCERRADO")->AsInteger() == 1;
    // Once the settlement is closed, a species note keeps the values it has. A service note goes
    // on, and the flag is passed to the calculation with the rest.
    if (!e.servico && e.encerrado) return;
    TQuery* itens = e.servico ? Q_ItemNota : Q_ItemEspecieNota;
    // An open dataset is walked as it stands, without a new read.
    if (!itens->Active()) abre(itens);
    // The loop moves the same cursor the grid shows, so the user's row is remembered and restored
    // afterwards. An empty dataset has no row to return to.
    const TBookmark marca = itens->GetBookmark();
    // A service note adds the calculated total and the weight, a species note the stored total and
    // no weight. A KG item of 250.5 at 10.00 goes in as 2505.00 and 250.5; a species item of
    // 4000.00 goes in as 4000.00 and 0.
    for (itens->First(); !itens->Eof(); itens->Next())
        e.itens.push_back({itens->FieldByName(e.servico ? "Valor Total" : "VALOR_TOTAL")->AsFloat(),
                           e.servico ? itens->FieldByName("PESO")->AsFloat() : 0.0});
    if (!itens->IsEmpty()) itens->GotoBookmark(marca);
    // Settlements count only for species notes. NVL turns an empty amount into 0, so each
    // settlement adds a pair of numbers.
    if (!e.servico) {
        auto q = s.prepare("SELECT NVL(VALOR_BRUTO, 0), NVL(ICMS_ORIGEM, 0) FROM KARVO_PEC.ACERTO "
                           "WHERE SEQUENCIAL_NOTA_ENTRADA = :N ORDER BY ID_ACERTO");
        q->bind("N", nota);
        q->execute();
        while (q->next()) e.acertos.push_back({q->value(0).toDouble(), q->value(1).toDouble()});
    }
    e.creditados = entry_notes::ImpostosCreditados(s, nota);
    // The total is read from the current row and not added up over the rows. If the query is
    // closed or has no rows, the structure keeps its initial value.
    if (Q_Outra_Tributacao->Active() && !Q_Outra_Tributacao->IsEmpty())
        e.totalImpostos = Q_Outra_Tributacao->FieldByName("total_impostos")->AsFloat();
    // A setting whose text is not a number is read as 0 by toInt.
    e.valorLiquidoTotalNota = RetornaConfiguracao("VALOR_LIQUIDO_TOTAL_NOTA").toInt();
    e.integracaoInac = RetornaConfiguracao("INTEGRACAO_INAC").toInt();
    e.descontos = campo("DESCONTOS")->AsFloat();
    e.frete = campo("FRETE")->AsFloat();
    e.despesasAcessorias = campo("DESPESAS_ACESSORIAS")->AsFloat();
    e.valorIpi = campo("VALOR_IPI")->AsFloat();
    e.totalProdutos = campo("TOTAL_PRODUTOS")->AsFloat();
    e.valorTotal = campo("VALOR_TOTAL")->AsFloat();
    // The qualification is needed: inside this method the plain name would find the method itself.
    const auto v = entry_notes::CalculaValores(e);
    // An empty result means there is nothing to change, and the header is not even put into edit.
    if (!v) return;
    // A note already being inserted or edited stays in that state; calling Edit is needed only
    // when it is being browsed, as fields cannot be set then.
    if (!editando()) MainTable->Edit();
    campo("DESPESAS_ACESSORIAS")->setValue(entry_notes::Centavos(v->despesasAcessorias));
    campo("TOTAL_PRODUTOS")->setValue(entry_notes::Centavos(v->totalProdutos));
    campo("VALOR_TOTAL")->setValue(entry_notes::Centavos(v->valorTotal));
    // The weights are written as calculated, without the treatment the money values get, so a
    // weight such as 250.5 keeps its decimals.
    campo("PESO_BRUTO")->setValue(v->pesoBruto);
    campo("PESO_LIQUIDO")->setValue(v->pesoLiquido);
}

// The shorter way for a changed header value: it takes TOTAL_PRODUTOS as it stands in the header,
// reads no items or settlements, and writes VALOR_TOTAL alone. Product total, expenses and weights
// stay untouched.
void TF_NotaEntradaDetalhe::Valor_Total() {
    if (!MainTable) return;
    entry_notes::EntradaValores e;
    e.servico = servico();
    abre(Q_Consulta_Acerto);
    // Unlike in CalculaValores, a closed settlement does not end the method here; the flag goes
    // into the calculation, which decides whether there is a new total.
    e.encerrado = Q_Consulta_Acerto->FieldByName("ENCERRADO")->AsInteger() == 1;
    e.valorLiquidoTotalNota = RetornaConfiguracao("VALOR_LIQUIDO_TOTAL_NOTA").toInt();
    e.integracaoInac = RetornaConfiguracao("INTEGRACAO_INAC").toInt();
    e.creditados = entry_notes::ImpostosCreditados(sessao(), campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
    if (Q_Outra_Tributacao->Active() && !Q_Outra_Tributacao->IsEmpty())
        e.totalImpostos = Q_Outra_Tributacao->FieldByName("total_impostos")->AsFloat();
    e.descontos = campo("DESCONTOS")->AsFloat();
    e.frete = campo("FRETE")->AsFloat();
    e.despesasAcessorias = campo("DESPESAS_ACESSORIAS")->AsFloat();
    e.valorIpi = campo("VALOR_IPI")->AsFloat();
    e.totalProdutos = campo("TOTAL_PRODUTOS")->AsFloat();
    const auto v = entry_notes::ValorTotalCabecalho(e);
    // Leaves the header out of edit when no total comes back.
    if (!v) return;
    if (!editando()) MainTable->Edit();
    campo("VALOR_TOTAL")->setValue(entry_notes::Centavos(*v));
}
