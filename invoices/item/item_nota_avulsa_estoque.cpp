// The item's stock location, its assets, the taxes a complement note copies
// from the note it completes, the ISS of a service note and the export tab
// with its quantity check.
#include "invoices/item/item_nota_avulsa.h"

#include <cmath>
#include <stdexcept>

namespace invoices {

namespace {

// Text made only of spaces counts as blank, but a "0" does not, so a caller for which zero also
// means none has to test for it separately.
bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// A plain number with the user's decimal comma.
QString numeroSimples(double v) {
    // Fifteen significant digits drop trailing zeros and the binary tail of a sum: 12.50 gives
    // "12,5" and 0.1 + 0.2 gives "0,3". There is no thousands separator.
    return QString::number(v, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

const QString kProduto = QStringLiteral("DBEdit9");

}  // namespace

// ---------------------------------------------------------------- stock location

void ItemNotaAvulsa::ChecaMaterialAlmoxarifado() {
    // Only a blank code is refused; a material code of 0 passes. The focus is set before the throw
    // because nothing after it runs.
    if (!vazio(item.v("CODIGO_MATERIAL"))) return;
    foco = kProduto;
    throw RecusaNota(RecusaNota::Tipo::Aviso, QStringLiteral("É Necessário Informar o Produtos!"), kProduto);
}

void ItemNotaAvulsa::edtAlmoxarifadoExit() {
    // A blank or zero code means no location: the description is cleared, the code stays as typed
    // and no material is demanded.
    if (vazio(item.v("CODIGO_ALMOXARIFADO")) || n("CODIGO_ALMOXARIFADO") == 0) {
        poe("DESCRICAO_ALMOXARIFADO", QVariant());
        return;
    }
    // The query below filters by material, so this check comes first. When it refuses, the typed
    // location code stays in the row and the old description with it.
    ChecaMaterialAlmoxarifado();
    // The location must belong to the note's company and have a stock row for this material. One
    // that exists without that stock row ends in the same message as an unknown code.
    const QVariant nome =
        s_.scalar(QStringLiteral("SELECT A.DESCRICAO NOME FROM KARVO_MAT.V_ALMOXARIFADO A"
                                 " WHERE A.CODIGO_ALMOXARIFADO = :ALMOXARIFADO AND A.CODIGO_EMPRESA = :EMPRESA"
                                 "   AND EXISTS (SELECT 1 FROM KARVO_MAT.ESTOQUE E"
                                 "                WHERE E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO"
                                 "                  AND E.CODIGO_MATERIAL = :MATERIAL)"),
                  {{"ALMOXARIFADO", item.v("CODIGO_ALMOXARIFADO")},
                   {"EMPRESA", notaV("CODIGO_EMPRESA")},
                   {"MATERIAL", item.v("CODIGO_MATERIAL")}});
    if (!nome.isNull()) {
        poe("DESCRICAO_ALMOXARIFADO", nome);
        return;
    }
    // This message does not throw, so the lines after it still run and clear both columns. A
    // rejected code is therefore not left in the row.
    avisa(RecusaNota::Tipo::Aviso,
          QStringLiteral("Almoxarifado não localizado ou inativo!\nVerifique se o código foi digitado corretamente."),
          QStringLiteral(" Atenção "));
    foco = QStringLiteral("edtAlmoxarifado");
    poe("DESCRICAO_ALMOXARIFADO", QVariant());
    poe("CODIGO_ALMOXARIFADO", QVariant());
}

// ---------------------------------------------------------------- assets

void ItemNotaAvulsa::AbreBens() {
    bens.clear();
    auto q = s_.prepare(QStringLiteral("SELECT I.ID_ITEM_NOTA_SERVICO_BEM, I.SEQUENCIAL_ITEM_NOTA_SERVICO, I.ID_BEM,"
                                       "       B.CODIGO_BEM, B.DESCRICAO"
                                       "  FROM KARVO_MAT.ITEM_NOTA_SERVICO_BEM I, KARVO_FIS.BEM B"
                                       " WHERE B.ID_BEM = I.ID_BEM AND I.SEQUENCIAL_ITEM_NOTA_SERVICO = :ID_ITEM_NOTA_SERVICO_BEM"
                                       " ORDER BY I.ID_ITEM_NOTA_SERVICO_BEM"));
    // The parameter is named after the link's id, but it receives the item's key: the list holds
    // the assets of this one item.
    q->bind(QStringLiteral("ID_ITEM_NOTA_SERVICO_BEM"), item.v("SEQUENCIAL_ITEM_NOTA_SERVICO"));
    q->execute();
    while (q->next()) {
        QVariantMap r;
        // Keys are stored in upper case, so readers of `bens` must look columns up that way
        // whatever case the driver reports.
        for (int i = 0; i < q->columnCount(); ++i) r.insert(q->column(i).name.toUpper(), q->value(i));
        bens.append(r);
    }
}

void ItemNotaAvulsa::AntesAdicionarBem() {
    // The save comes before the count because a link needs the key of a stored item. An exception
    // from it leaves the quantity untested.
    if (ctx.editando) {
        Grava(false);
        ctx.editando = true;  // back into edit
    }
    // Counts the asset about to be added against the list in memory, so `bens` must be up to date.
    // With quantity 2 and one asset linked, 2 > 2 is false and it passes; with two linked, 3 > 2
    // refuses. A quantity of 0 refuses the first asset.
    if (bens.size() + 1 > n("QUANTIDADE")) {
        // A disabled field cannot take the focus, so the refusal then names no control. A name
        // absent from `campos` yields a default state, which counts as enabled.
        if (campos.value("DBEdit2").habilitado) foco = QStringLiteral("DBEdit2");
        throw RecusaNota(RecusaNota::Tipo::Aviso,
                         QStringLiteral("A quantidade de bens não pode ser maior que a quantidade total de itens!"),
                         campos.value("DBEdit2").habilitado ? QStringLiteral("DBEdit2") : QString());
    }
}


// The limit by quantity is tested in AntesAdicionarBem and not repeated here, so that call has to
// come first.
void ItemNotaAvulsa::AdicionaBem(const QVariant& idBem) {
    if (idBem.isNull()) return;
    NumaTransacao(s_, [&] {
        // The id is drawn before the insert. A sequence number is not given back on rollback, so
        // gaps in the ids are normal.
        const QVariant id = s_.scalar(QStringLiteral("SELECT KARVO_MAT.SQ_ITEM_NOTA_SERVICO_BEM.NEXTVAL FROM DUAL"));
        s_.execute(QStringLiteral("INSERT INTO KARVO_MAT.ITEM_NOTA_SERVICO_BEM (ID_ITEM_NOTA_SERVICO_BEM,"
                                  " SEQUENCIAL_ITEM_NOTA_SERVICO, ID_BEM) VALUES (:ID, :ITEM, :BEM)"),
                   {{"ID", id}, {"ITEM", item.v("SEQUENCIAL_ITEM_NOTA_SERVICO")}, {"BEM", idBem}});
    });
    AbreBens();
}

void ItemNotaAvulsa::ExcluiBem(const QVariant& idItemNotaServicoBem) {
    NumaTransacao(s_, [&] {
        // Exactly one row must go. A link that has already been removed deletes 0 rows and raises
        // the error inside the transaction, instead of passing as a success.
        if (s_.execute(QStringLiteral("DELETE FROM KARVO_MAT.ITEM_NOTA_SERVICO_BEM WHERE ID_ITEM_NOTA_SERVICO_BEM = :ID"),
                       {{"ID", idItemNotaServicoBem}}) != 1)
            throw std::runtime_error("o bem do item não foi excluído");
    });
    AbreBens();
}

// ---------------------------------------------------------------- complement note

void ItemNotaAvulsa::AbreImpostosNotaComplemento() {
    impostosNotaComplemento.clear();
    // LPAD restores leading zeros, so an ICMS code stored as 0 arrives as "000" and a PIS code 1
    // as "01". The ordering decides which item is first, and CarregaImpostosNotaComplemento falls
    // back on that one.
    auto q = s_.prepare(QStringLiteral(
        "SELECT I.CODIGO_PRODUTO, I.CFOP, LPAD(I.CST_ICMS,3,'0') CST_ICMS, I.ALIQUOTA_ICMS, I.MODALIDADE_ICMS,"
        "       I.ALIQUOTA_REDUCAO, I.MODALIDADE_ICMS_ST, I.ALIQUOTA_ICMS_ST, I.ALIQUOTA_REDUCAO_ST,"
        "       LPAD(I.CST_IPI,2,'0') CST_IPI, I.ALIQUOTA_IPI, LPAD(I.CST_PIS,2,'0') CST_PIS, I.ALIQUOTA_PIS,"
        "       LPAD(I.CST_COFINS,2,'0') CST_COFINS, I.ALIQUOTA_COFINS, I.IVA_INCISO, I.ALIQ_ICMS_INTERNA_UF_DESTINO,"
        "       I.PERCENTUAL_ICMS_INTER_PART, I.ALIQ_INT_REDUCAO_DEST_DIFAL, I.ALIQUOTA_ICMS_INTER,"
        "       I.PERCENTUAL_COMBATE_POBREZA, I.ICMS_DIFERIDO"
        "  FROM KARVO_NFE.ITEM_NOTA I WHERE I.ID_NOTA_FISCAL = :ID_NOTA_FISCAL ORDER BY I.NUMERO_ITEM, I.ID_ITEM_NOTA"));
    q->bind(QStringLiteral("ID_NOTA_FISCAL"), notaV("ID_NOTA_FISCAL_REFERENCIA"));
    q->execute();
    while (q->next()) {
        QVariantMap r;
        for (int i = 0; i < q->columnCount(); ++i) r.insert(q->column(i).name.toUpper(), q->value(i));
        impostosNotaComplemento.append(r);
    }
    // Set even when no row came back, so an empty result is not queried again. After a change of
    // the referenced note, this method must run again or the flag be reset, or the old list stays
    // in use.
    impostosNotaComplementoAbertos = true;
}

void ItemNotaAvulsa::CarregaImpostosNotaComplemento(const QString& produto) {
    if (!impostosNotaComplementoAbertos) AbreImpostosNotaComplemento();
    if (impostosNotaComplemento.isEmpty()) return;
    // The first item is the fallback when no line carries the product. If several lines carry it,
    // the first match wins.
    QVariantMap r = impostosNotaComplemento.first();
    for (const QVariantMap& l : impostosNotaComplemento)
        if (l.value("CODIGO_PRODUTO").toString().trimmed() == produto.trimmed()) {
            r = l;
            break;
        }
    // An existing item keeps its taxes: the list is loaded for it too, but nothing is written to
    // its row.
    if (!ctx.inserindo) return;
    // The CFOP goes in and its exit runs before the copies, so the copied values replace whatever
    // that exit put in the same columns. If the exit refuses, the CFOP stays and no tax is copied.
    poe("CODIGO_NATUREZA_OPERACAO", r.value("CFOP"));
    SaiCfop();
    // Each pair is the column in the completed note, then the column in this item. A source name
    // missing from the SELECT of AbreImpostosNotaComplemento would blank its target without an
    // error.
    const std::pair<const char*, const char*> copias[] = {
        {"CST_ICMS", "CODIGO_SITUACAO_TRIBUTARIA"},
        {"ALIQUOTA_ICMS", "ICMS"},
        {"ALIQUOTA_REDUCAO", "REDUCAO_BASE_ICMS"},
        {"MODALIDADE_ICMS", "MODALIDADE_ICMS"},
        {"ICMS_DIFERIDO", "ICMS_DIFERIDO"},
        {"MODALIDADE_ICMS_ST", "MODALIDADE_ICMS_ST"},
        {"ALIQUOTA_ICMS_ST", "ALIQUOTA_ICMS_ST"},
        {"ALIQUOTA_REDUCAO_ST", "REDUCAO_BASE_ICMS_ST"},
        {"CST_IPI", "SITUACAO_TRIBUTARIA_IPI"},
        {"ALIQUOTA_IPI", "IPI"},
        {"CST_PIS", "SITUACAO_TRIBUTARIA_PIS"},
        {"CST_COFINS", "SITUACAO_TRIBUTARIA_COFINS"},
        {"ALIQUOTA_PIS", "ALIQUOTA_PERCENTUAL_PIS"},
        {"ALIQUOTA_COFINS", "ALIQUOTA_PERCENTUAL_COFINS"},
        {"IVA_INCISO", "IVA_INCISO"},
        {"ALIQ_ICMS_INTERNA_UF_DESTINO", "ALIQ_ICMS_INTERNA_UF_DESTINO"},
        {"PERCENTUAL_ICMS_INTER_PART", "PERCENTUAL_ICMS_INTER_PART"},
        {"ALIQ_INT_REDUCAO_DEST_DIFAL", "ALIQ_INT_REDUCAO_DEST_DIFAL"},
        {"ALIQUOTA_ICMS_INTER", "ALIQUOTA_ICMS_INTER"},
        {"PERCENTUAL_COMBATE_POBREZA", "PERCENTUAL_COMBATE_POBREZA"}};
    // Nulls are copied as well, so a tax the completed note left empty clears the value this item
    // had.
    for (const auto& [de, para] : copias) poe(para, r.value(QString::fromLatin1(de)));

    // The exits of the tax page in use describe the codes and set the fields.
    if (campos.value("tsImpostos").visivel) {
        // Only one page's exits run, and `tsImpostos` wins if both are visible. The copies must
        // already be in the row, since the exits work on its codes.
        SaiCfop();
        SituacaoIcmsSai();
        SituacaoIpiSai();
        DBEdit43Exit();
    } else if (campos.value("TabSheetComplemento").visivel) {
        SituacaoIcmsSai();
        SituacaoIpiSai();
        SituacaoPisSai();
        SituacaoCofinsSai();
        if (ivaVisivel()) edtRubroExit(t("CODIGO_SITUACAO_TRIBUTARIA"));
    }
}

// ---------------------------------------------------------------- ISS

void ItemNotaAvulsa::CalculaISS() {
    // For other notes the ISS columns keep what they hold; they are not zeroed.
    if (nota_servico_eletronica != 1) return;
    poe("BASE_CALCULO_ISS", n("VALOR_TOTAL"));
    // Reads VALOR_TOTAL as it stands, so the total must be computed first. A rate of 5 on 200
    // gives 10; a zero or negative rate gives 0.
    poe("VALOR_ISS", n("ISS") <= 0 ? 0.0 : n("ISS") / 100 * n("VALOR_TOTAL"));
}

// ---------------------------------------------------------------- export

void ItemNotaAvulsa::ConfiguraAbaExportacao() {
    if (s_.scalar(QStringLiteral("SELECT NVL(MAX(UTILIZA_EXPORTACAO),0) FROM KARVO.CONFIG_KARVO")).toInt() != 0) {
        mostra(QStringLiteral("TabSheetExport"), false);
        return;
    }
    const auto cat = linha(QStringLiteral("SELECT NVL(VENDA_EXPORTACAO_INDIRETA,0) INDIRETA, NVL(VENDA_EXPORTACAO_LOTE,0) LOTE,"
                                          "       SUB_OPERACAO FROM KARVO_VEN.CATEGORIA_PEDIDO"
                                          " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :C"),
                           {{"C", notaV("SEQUENCIAL_CATEGORIA_PEDIDO")}});
    if (cat.value("SUB_OPERACAO").toString().trimmed() != "EXP") {
        mostra(QStringLiteral("TabSheetExport"), false);
        return;
    }
    mostra(QStringLiteral("TabSheetExport"), true);
    const bool indireta = cat.value("INDIRETA").toInt() == 1, lote = cat.value("LOTE").toInt() == 1;
    // With neither flag set the tab stays visible but its inner page is hidden, which also turns
    // off the check in ValidaQuantidadeExportada.
    mostra(QStringLiteral("pgExportacao"), indireta || lote);
    mostra(QStringLiteral("tbNotaEntrada"), indireta);
    mostra(QStringLiteral("tbNotaSaidaRef"), lote);
}

void ItemNotaAvulsa::ValidaQuantidadeExportada() {
    if (!campos.value("TabSheetExport").visivel || !campos.value("pgExportacao").visivel) return;
    // Items in kilograms are compared by weight, others by quantity. The match is exact, so "kg"
    // or a padded code falls to the quantity.
    const bool kg = item.v("CODIGO_UNIDADE_MEDIDA").toString() == "KG";
    const double q = n(kg ? "PESO" : "QUANTIDADE");
    // Sums the stored links of this item. With none the sum is 0, so any positive quantity is
    // refused as "menor" while the page is visible.
    const double soma =
        s_.scalar(QStringLiteral("SELECT ROUND(NVL(SUM(QUANTIDADE_EXPORTADA),0),3) totalItem"
                                 "  FROM KARVO_MAT.ITEM_NOTA_EXPORTACAO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = :ITEM"),
                  {{"ITEM", item.v("SEQUENCIAL_ITEM_NOTA_SERVICO")}})
            .toDouble();
    // In thousandths, as the database keeps them.
    const qint64 diferenca = std::llround(soma * 1000) - std::llround(q * 1000);
    // Comparing whole thousandths ignores noise below them: 10.0004 against 10 gives 10000 - 10000
    // = 0 and passes, while 12.5 against 12 gives 500 and is refused as "maior".
    if (diferenca == 0) return;
    const QString mensagem =
        QStringLiteral("Atenção! Na aba exportação, a quantidade informada que será exportada está %1 que a quantidade do "
                       "item da Nota! Quantidade exportada:%2, Quantidade do item:%3.  Por Favor verifique!")
            .arg(diferenca > 0 ? QStringLiteral("maior") : QStringLiteral("menor"), numeroSimples(soma), numeroSimples(q));
    throw RecusaNota(RecusaNota::Tipo::Erro, mensagem, QStringLiteral("TabSheetExport"));
}

}  // namespace invoices
