// The item's ICMS situation exit, relieved ICMS, PIS/COFINS by method B,
// the CFOP check and the asset fields.
#include "invoices/item/item_nota_avulsa.h"

#include <QDateTime>

namespace invoices {

namespace {

// Null, empty text and text of blanks alone all count as empty. A numeric zero does not, since its
// text is "0".
bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// A date as the database hands it back: a date-time, or its text.
QDate dia(const QVariant& v) {
    // The variant's type is tested first, so a real date or date-time never goes through text.
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    // The first ten characters drop a time part that follows the day. Null or text in another
    // layout gives an invalid QDate, so a caller has to test isValid() before it compares.
    return QDate::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd"));
}

// The item columns that limpaPisCofins sets to null when no usable PIS/COFINS situation is found.
const char* const kPisCofins[] = {"SITUACAO_TRIBUTARIA_PIS",        "ALIQUOTA_PERCENTUAL_PIS",
                                  "ALIQUOTA_PERCENTUAL_COFINS",     "DESCRICAO_SITUACAO_PIS",
                                  "ID_NATUREZA_RECEITA_PIS_COFINS", "SITUACAO_TRIBUTARIA_COFINS"};

// Names of screen controls, not of item columns: they go to liga to be disabled, while the
// matching columns are zeroed by a separate list in SituacaoIcmsSai.
const char* const kAdRem[] = {"BEdt_qBCMonoReten", "BEdt_adRemICMSReten", "Edt_vICMSMonoReten",
                              "Edt_qBCMonoRet",    "Edt_adRemICMSRet",    "Edt_vICMSMonoRet"};

}  // namespace

// Finds the region code through the UF in the client's register, not the UF on the note.
// CarregaDeducoesBasePisCofins and CarregaBeneficioFiscal compare it with DESTINO to choose the
// ICMS group row, so a change here moves both lookups.
QString ItemNotaAvulsa::regiaoCliente() {
    return s_.scalar(QStringLiteral("SELECT E.CODIGO_REGIAO_UF FROM KARVO_MAT.ESTADO E, KARVO_FIN.CLIENTE C"
                                    " WHERE E.UF = C.UF AND C.CODIGO_CLIENTE = :C"),
                     {{"C", notaV("CODIGO_CLIENTE")}})
        .toString();
}

// ---------------------------------------------------------------- ICMS situation

void ItemNotaAvulsa::SituacaoIcmsSai() {
    // Runs in two parts. The first, down to the comparison with situacaoTributariaICMSAnterior, is
    // repeated at each call; the second runs only when the situation code has changed since the
    // last call that got through it.
    const QString cst = t("CODIGO_SITUACAO_TRIBUTARIA");
    const auto r = linha(QStringLiteral("SELECT DESCRICAO, NVL(DIFERIMENTO,0) DIFERIMENTO, NVL(CODIGO_TIPO_TRIBUTACAO,0) T,"
                                        "       NVL(CODIGO_TIPO_REDUCAO,0) R"
                                        "  FROM KARVO_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :C"),
                         {{"C", cst}});
    poe("DESCRICAO_SITUACAO_TRIBUTARIA", r.value("DESCRICAO"));
    // These four members must be set before CalculaDesoneracaoBeneficio is called further down,
    // because it picks its formula from the taxation type, the deferral and the reduction type,
    // and looks up the company's benefit by the situation code.
    V_Diferimento = r.value("DIFERIMENTO").toInt();
    V_CodigoTipoTributacao = r.value("T").toInt();
    V_CodigoTipoReducao = r.value("R").toInt();
    V_CodigoSituacaoTributaria = cst;

    if (campos.value("Tab_ICMS").visivel) {
        // Only the value 1 means deferral here; with another value the deferred percentage is
        // zeroed and its control disabled.
        if (V_Diferimento != 1) {
            poe("ICMS_DIFERIDO", 0.0);
            liga(QStringLiteral("DBEdit4icmsdiferido"), false, CorCampo::Menu);
        } else {
            liga(QStringLiteral("DBEdit4icmsdiferido"), true);
            // Defaults go in only where the field is zero, so a percentage or rate already present
            // on the item survives leaving the field again.
            if (n("ICMS_DIFERIDO") == 0) poe("ICMS_DIFERIDO", vicmsDiferidoGrupoICMS);
            if (n("ICMS") == 0) poe("ICMS", V_aliquota_ICMS);
        }
    }
    // Has to come after the deferral block, which may just have filled ICMS with V_aliquota_ICMS.
    // In this mode the zero must win.
    if (ctx.nfeTransferenciaIcms == 1) {
        poe("ICMS", 0.0);
        poe("VALOR_ICMS_NFE", 0.0);
    }
    verificaSituacoes();

    // With the same situation as before, the steps below are skipped, so leaving the field without
    // a change does not reset the single-phase columns or recompute the relieved ICMS.
    if (cst == situacaoTributariaICMSAnterior) return;
    // The reduction from the tax benefit is a default: it needs a zero reduction on the item and
    // both controls enabled. It is set before CalculaDesoneracaoBeneficio because that method
    // reads REDUCAO_BASE_ICMS in its reduced-base formula.
    if (V_PossuiResolucaoSefaz_33 == 1 && n("REDUCAO_BASE_ICMS") == 0 && V_ReducaoBeneficioFiscal > 0 &&
        campos.value("DBEdit10").habilitado && campos.value("DBEdit30").habilitado)
        poe("REDUCAO_BASE_ICMS", V_ReducaoBeneficioFiscal);
    CalculaDesoneracaoBeneficio();
    situacaoTributariaICMSAnterior = cst;
    V_CSTTributacaoMonofasica = monofasica();
    // An item that is not a product, or whose situation is not single-phase, must not keep
    // quantities, rates or values from an earlier situation, so they are all zeroed and their
    // controls disabled.
    if (!produto() || !V_CSTTributacaoMonofasica) {
        for (const char* c : {"QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "QBCMONORET", "ADREMICMSRET", "VICMSMONORET",
                              "VICMSMONOOP", "VICMSMONODIF", "PERCENTUAL_INDICE_MISTURA", "PERCENTUAL_DESTINO"})
            poe(c, 0.0);
        poe("MOTREDADREM", 9);
        for (const char* c : kAdRem) liga(QString::fromLatin1(c), false, CorCampo::Menu);
    } else if (campos.value("Pn_TributacaoMonofasica").visivel) {
        // The manual-base flag is cleared and the parameters are loaded before the calculation.
        // When the panel is hidden, the branch below loads the parameters but does not calculate.
        poe("BASE_ICMS_MANUAL", 0);
        CarregaParametrosMonofasico();
        CalculaICMSMonofasico();
    } else {
        CarregaParametrosMonofasico();
    }
    // The captions follow the flag in both directions, so going back to an ordinary situation
    // restores the percentage wording.
    const bool mono = V_CSTTributacaoMonofasica;
    campos["lblAliquotaICMS"].legenda = mono ? QStringLiteral("Valor ad rem") : QStringLiteral("Alíquota");
    campos["lblPercentualICMS"].legenda = mono ? QString() : QStringLiteral("%");
    campos["lblBaseICMS"].legenda = mono ? QStringLiteral("Base ICMS Monofásico") : QStringLiteral("Base Cálculo");
    campos["lblValorICMS"].legenda = mono ? QStringLiteral("Valor ICMS") : QStringLiteral("Valor Imposto");
}

// ---------------------------------------------------------------- CFOP

void ItemNotaAvulsa::SaiCfop() {
    // The same CFOP can be edited in two controls. The visible tab decides which one receives the
    // focus and is named in the refusal.
    const QString campo =
        campos.value("TabSheetComplemento").visivel ? QStringLiteral("DBEdit46") : QStringLiteral("DBEdit15");
    // Ends in a throw, so the checks below need no return after calling it. ConfiguraAbaDifal is
    // called here as well because the throw skips the call at the end of the method.
    auto recusa = [&](const QString& m) {
        foco = campo;
        ConfiguraAbaDifal();
        throw RecusaNota(RecusaNota::Tipo::Erro, m, campo);
    };
    // Outside editing, or with a blank code, there is no check and no description is written, but
    // the two steps at the end of the method still run.
    if (ctx.editando && !vazio(item.v("CODIGO_NATUREZA_OPERACAO"))) {
        const QString inexistente = QStringLiteral("Natureza de Operação inexistente !");
        bool ok = false;
        const double codigo = t("CODIGO_NATUREZA_OPERACAO").toDouble(&ok);
        if (!ok) recusa(inexistente);  // a code that is not a number
        // The filter on OPERACAO makes a code registered for another operation look the same as
        // one that does not exist: both give an empty row and the same message.
        const auto nat = linha(QStringLiteral("SELECT TIPO_NATUREZA, NOME FROM KARVO_MAT.NATUREZA_OPERACAO"
                                              " WHERE CODIGO_NATUREZA_OPERACAO = :C AND OPERACAO = 'S'"),
                               {{"C", codigo}});
        if (nat.isEmpty()) recusa(inexistente);
        if (ctx.validaCfop == 1) {
            const QString tipo = nat.value("TIPO_NATUREZA").toString();
            const QString ufEmpresa =
                s_.scalar(QStringLiteral("SELECT UF FROM KARVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E"),
                          {{"E", notaV("CODIGO_EMPRESA")}})
                    .toString();
            // The UF stored with the note in the database takes precedence; the one held in memory
            // serves only when the stored one is null or blank, as for a note with no row yet.
            QVariant uf = s_.scalar(QStringLiteral("SELECT UF UF_CLIENTE_FORNECEDOR FROM KARVO_MAT.NOTA_SAIDA"
                                                   " WHERE SEQUENCIAL_NOTA_SAIDA = :N"),
                                    {{"N", notaV("SEQUENCIAL_NOTA_SAIDA")}});
            if (vazio(uf)) uf = notaV("UF");
            const QString ufDestino = uf.toString();
            // The three checks tie the type to the destination. For a company in SP, destination
            // SP requires DE, destination RJ requires FE and destination EX requires EI. The last
            // check leaves EX out because EX also differs from the company's UF and would
            // otherwise demand FE from an export that has just passed as EI.
            if (ufEmpresa == ufDestino && tipo != "DE")
                recusa(QStringLiteral("Não pode utilizar esta Natureza de Operação, pois não é de Dentro do Estado!"));
            if (ufDestino == "EX" && tipo != "EI")
                recusa(QStringLiteral("Não pode utilizar esta Natureza de Operação, pois não é Exportação/Importação !"));
            if (ufEmpresa != ufDestino && tipo != "FE" && ufDestino != "EX")
                recusa(QStringLiteral("Não pode utilizar esta Natureza de Operação, pois não é Fora do Estado!"));
        }
        poe("DESCRICAO_NATUREZA_OPERACAO", nat.value("NOME").toString().toUpper());
    }
    ConfiguraAbaDifal();
    // Runs last, once the CFOP has been accepted, because the PIS/COFINS rules are looked up by
    // that code. It may throw a refusal of its own.
    if (t("CODIGO_NATUREZA_OPERACAO") != old_cfop) parametros_pis_cofins_metodo_b();
}

// ---------------------------------------------------------------- PIS and COFINS

void ItemNotaAvulsa::CarregaDeducoesBasePisCofins() {
    // Loads two independent sets of flags: the company's own, and those of the ICMS group row for
    // this product, destination and order category. The group also brings a flag that says whether
    // it has an exception. Nothing is deducted here.
    v_empresa_deduz_icms_pis = v_empresa_deduz_icms_cofins = v_empresa_deduz_fecp_base_pis =
        v_empresa_deduz_fecp_base_cofins = 0;
    v_grupo_icms_possui_excecao_base_pis_cofins = v_grupo_icms_deduz_icms_base_pis =
        v_grupo_icms_deduz_icms_base_cofins = v_grupo_icms_deduz_fecp_base_pis = v_grupo_icms_deduz_fecp_base_cofins = 0;
    const auto e = linha(QStringLiteral("SELECT NVL(DEDUZ_ICMS_PIS,0) A, NVL(DEDUZ_ICMS_COFINS,0) B,"
                                        "       NVL(DEDUZ_FECP_BASE_PIS,0) C, NVL(DEDUZ_FECP_BASE_COFINS,0) D"
                                        "  FROM KARVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E"),
                         {{"E", notaV("CODIGO_EMPRESA")}});
    v_empresa_deduz_icms_pis = e.value("A").toInt();
    v_empresa_deduz_icms_cofins = e.value("B").toInt();
    v_empresa_deduz_fecp_base_pis = e.value("C").toInt();
    v_empresa_deduz_fecp_base_cofins = e.value("D").toInt();
    // PRODUTO is joined twice through the material: PR is the item's product, and P is a product
    // of the same material that supplies the ICMS group. The group may therefore come from another
    // product that shares the material.
    const auto g = linha(QStringLiteral("SELECT NVL(I.POSSUI_EXCECAO_BASE_PIS_COFINS,0) X, NVL(I.DEDUZ_ICMS_BASE_PIS,0) A,"
                                        "       NVL(I.DEDUZ_ICMS_BASE_COFINS,0) B, NVL(I.DEDUZ_FECP_BASE_PIS,0) C,"
                                        "       NVL(I.DEDUZ_FECP_BASE_COFINS,0) D"
                                        "  FROM KARVO_VEN.ITEM_GRUPO_ICMS I, KARVO_VEN.PRODUTO P, KARVO_VEN.PRODUTO PR,"
                                        "       KARVO_MAT.MATERIAL MA"
                                        " WHERE P.SEQUENCIAL_GRUPO_ICMS = I.SEQUENCIAL_GRUPO_ICMS"
                                        "   AND PR.CODIGO_MATERIAL = MA.CODIGO_MATERIAL AND P.CODIGO_MATERIAL = MA.CODIGO_MATERIAL"
                                        "   AND PR.CODIGO_PRODUTO = :P AND I.DESTINO = :D AND I.SEQUENCIAL_CATEGORIA_PEDIDO = :C"),
                         {{"P", item.v("CODIGO_PRODUTO")}, {"D", regiaoCliente()}, {"C", notaV("SEQUENCIAL_CATEGORIA_PEDIDO")}});
    v_grupo_icms_possui_excecao_base_pis_cofins = g.value("X").toInt();
    v_grupo_icms_deduz_icms_base_pis = g.value("A").toInt();
    v_grupo_icms_deduz_icms_base_cofins = g.value("B").toInt();
    v_grupo_icms_deduz_fecp_base_pis = g.value("C").toInt();
    v_grupo_icms_deduz_fecp_base_cofins = g.value("D").toInt();
}

void ItemNotaAvulsa::limpaPisCofins() {
    for (const char* c : kPisCofins) poe(c, QVariant());
}

void ItemNotaAvulsa::parametros_pis_cofins_metodo_b() {
    // Applies only when method B is in force and the note is not a complementary one; otherwise
    // the item's PIS/COFINS fields stay untouched.
    if (metodo_pis_cofins != "METODO_B" || v_nota_complementar != 0) return;
    const QVariant cliente = notaV("CODIGO_CLIENTE"), classificacao = item.v("ID_CLASSIFICACAO_FISCAL"),
                   cfop = item.v("CODIGO_NATUREZA_OPERACAO");
    // A final consumer or a person takes the rows for them.
    const int pf = s_.scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_FIN.CLIENTE CL, KARVO_VEN.ENTIDADE EN"
                                            " WHERE EN.ID_ENTIDADE = CL.ID_ENTIDADE AND CL.CODIGO_CLIENTE = :C"
                                            "   AND (CL.CONSUMIDOR_FINAL = 1 OR EN.TIPO_ENTIDADE = 'F')"),
                             {{"C", cliente}})
                       .toInt() > 0
                       ? 1
                       : 0;
    // Gathers up to four kinds of rule and sorts them from the most specific: 1 is the client's
    // own row, 2 and 3 vary by CFOP for PF = 1 and PF = 0, 4 is the default of the classification.
    // A client with its own row gets rule 1 even when a CFOP row matches. The LEFT JOIN keeps a
    // rule whose situation code is blank, so that the message further down can name the register
    // to complete. The join with CONFIG_KARVO yields nothing unless the database too is set to
    // METODO_B.
    const auto r = linha(
        QStringLiteral(
            "SELECT X.REGRA, X.CONSUMIDOR_FINAL, X.CODIGO_SITUACAO_PIS_COFINS, NVL(X.ALIQUOTA_PIS,0) ALIQUOTA_PIS,"
            "       NVL(X.ALIQUOTA_COFINS,0) ALIQUOTA_COFINS, X.ID_NATUREZA_RECEITA_PIS_COFINS, X.ID_OBSERVACAO_PIS_COFINS,"
            "       S.CODIGO_TIPO_TRIBUTACAO, E.CODIGO_EMPRESA, E.DEDUZ_ICMS_PIS, E.DEDUZ_ICMS_COFINS"
            "  FROM (SELECT 1 REGRA, 0 CONSUMIDOR_FINAL, C.CODIGO_SITUACAO_PIS_COFINS, C.ALIQUOTA_PIS, C.ALIQUOTA_COFINS,"
            "               C.ID_NATUREZA_RECEITA_PIS_COFINS, C.ID_OBSERVACAO_PIS_COFINS"
            "          FROM KARVO_FIS.CLASSIFICACAO_FISCAL_CLIENTE C"
            "         WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE AND C.ID_CLASSIFICACAO_FISCAL = :ID_CLASSIFICACAO_FISCAL"
            "        UNION ALL"
            "        SELECT 2, 1, F.CODIGO_SITUACAO_PIS_COFINS, F.ALIQUOTA_PIS, F.ALIQUOTA_COFINS,"
            "               F.ID_NATUREZA_RECEITA_PIS_COFINS, F.ID_OBSERVACAO_PIS_COFINS"
            "          FROM KARVO_FIS.CLASSIFICACAO_FISCAL_PC_FISICA F"
            "         WHERE F.CODIGO_NATUREZA_OPERACAO = :SEQUENCIAL_NATUREZA_OPERACAO"
            "           AND F.ID_CLASSIFICACAO_FISCAL = :ID_CLASSIFICACAO_FISCAL AND :PF = 1"
            "        UNION ALL"
            "        SELECT 3, 0, P.CODIGO_SITUACAO_PIS_COFINS, P.ALIQUOTA_PIS, P.ALIQUOTA_COFINS,"
            "               P.ID_NATUREZA_RECEITA_PIS_COFINS, P.ID_OBSERVACAO_PIS_COFINS"
            "          FROM KARVO_FIS.CLASSIFICACAO_FISCAL_PC P"
            "         WHERE P.CODIGO_NATUREZA_OPERACAO = :SEQUENCIAL_NATUREZA_OPERACAO"
            "           AND P.ID_CLASSIFICACAO_FISCAL = :ID_CLASSIFICACAO_FISCAL AND :PF = 0"
            "        UNION ALL"
            "        SELECT 4, :PF, DECODE(:PF, 1, CF.CODIGO_SITUACAO_PC_FISICA, CF.CODIGO_SITUACAO_PIS_COFINS),"
            "               DECODE(:PF, 1, CF.ALIQUOTA_PIS_FISICA, CF.ALIQUOTA_PIS),"
            "               DECODE(:PF, 1, CF.ALIQUOTA_COFINS_FISICA, CF.ALIQUOTA_COFINS),"
            "               DECODE(:PF, 1, CF.ID_NATUREZA_RECEITA_PC_FISICA, CF.ID_NATUREZA_RECEITA_PIS_COFINS),"
            "               DECODE(:PF, 1, CF.ID_OBSERVACAO_PC_FISICA, CF.ID_OBSERVACAO_PIS_COFINS)"
            "          FROM KARVO_FIS.CLASSIFICACAO_FISCAL CF"
            "         WHERE CF.ID_CLASSIFICACAO_FISCAL = :ID_CLASSIFICACAO_FISCAL"
            "           AND EXISTS (SELECT 1 FROM KARVO_FIN.CLIENTE CL WHERE CL.CODIGO_CLIENTE = :CODIGO_CLIENTE)) X"
            "  LEFT JOIN KARVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS S"
            "         ON S.CODIGO_SITUACAO_PIS_COFINS = X.CODIGO_SITUACAO_PIS_COFINS AND S.OPERACAO = 'S'"
            "  JOIN KARVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = :CODIGO_EMPRESA"
            "  JOIN KARVO.CONFIG_KARVO K ON K.METODO_PIS_COFINS = 'METODO_B'"
            " ORDER BY X.REGRA"),
        {{"CODIGO_CLIENTE", cliente},
         {"ID_CLASSIFICACAO_FISCAL", classificacao},
         {"SEQUENCIAL_NATUREZA_OPERACAO", cfop},
         {"CODIGO_EMPRESA", notaV("CODIGO_EMPRESA")},
         {"PF", pf}});

    // One situation code serves both taxes, while the rates are separate. A rule found with a
    // blank situation code does not count and goes on to the refusals below.
    if (!r.isEmpty() && !vazio(r.value("CODIGO_SITUACAO_PIS_COFINS")) && !vazio(classificacao)) {
        poe("SITUACAO_TRIBUTARIA_PIS", r.value("CODIGO_SITUACAO_PIS_COFINS"));
        poe("SITUACAO_TRIBUTARIA_COFINS", r.value("CODIGO_SITUACAO_PIS_COFINS"));
        poe("ALIQUOTA_PERCENTUAL_PIS", r.value("ALIQUOTA_PIS").toDouble());
        poe("ALIQUOTA_PERCENTUAL_COFINS", r.value("ALIQUOTA_COFINS").toDouble());
        poe("ID_NATUREZA_RECEITA_PIS_COFINS", r.value("ID_NATUREZA_RECEITA_PIS_COFINS"));
        poe("ID_OBSERVACAO_PIS_COFINS", r.value("ID_OBSERVACAO_PIS_COFINS"));
        SituacaoPisSai();
        SituacaoCofinsSai();
        return;
    }
    // Must be tested before the empty result: with a null classification none of the four selects
    // can match, and the method would return silently instead of telling the user what to
    // register.
    if (vazio(classificacao) && produto()) {
        old_produto = QStringLiteral("0");
        limpaPisCofins();
        throw RecusaNota(RecusaNota::Tipo::Informacao,
                         QStringLiteral("Classificação Fiscal não informada para o produto selecionado, deve ser "
                                        "informada no Cadastro do produto! Verifique também se o almoxarifado padrão "
                                        "está preenchido!"));
    }
    // No rule at all is not an error: the fields keep their values and no message is raised.
    if (r.isEmpty()) return;
    const QString id = classificacao.toString(), codigoCfop = cfop.toString(), codigoCliente = cliente.toString();
    const QString inicio = QStringLiteral("O Código da situação tributária para PIS/COFINS deve ser preenchido no cadastro ");
    QString mensagem;
    RecusaNota::Tipo tipo = RecusaNota::Tipo::Aviso;
    // From here on a rule was found but its situation code is blank. The rule number tells which
    // register has to be completed; rules 1 and 2 are raised as information, 3 and 4 as a warning.
    switch (r.value("REGRA").toInt()) {
    case 1:
        mensagem = inicio + QStringLiteral("classificação fiscal: ") + id + QStringLiteral("na Aba \"Clientes\" para o cliente: ") +
                   codigoCliente;
        tipo = RecusaNota::Tipo::Informacao;
        break;
    case 2:
        mensagem = inicio + QStringLiteral("classificação fiscal: ") + id +
                   QStringLiteral("na Aba (PIS/COFINS - Consumidor Final/Pessoa Física) para variação por cfop: ") + codigoCfop;
        tipo = RecusaNota::Tipo::Informacao;
        break;
    case 3:
        mensagem = inicio + QStringLiteral("de classificação fiscal: ") + id + QStringLiteral(" para variação por cfop: ") +
                   codigoCfop;
        break;
    default:
        // Rule 4 returns :PF in CONSUMIDOR_FINAL, so this flag tells which of the classification's
        // two sets of columns was read, and the message names that one.
        mensagem = r.value("CONSUMIDOR_FINAL").toInt() != 0
                       ? QStringLiteral("O Código da situação tributária para (PIS/COFINS - Consumidor Final/Pessoa "
                                        "Física) deve ser preenchido no cadastro de classificação fiscal: ") +
                             id
                       : inicio + QStringLiteral("de classificação fiscal: ") + id;
        break;
    }
    limpaPisCofins();
    // With "0" here, the comparison in SaiCfop finds a difference the next time the field is left,
    // so the lookup is tried again even if the user did not change the CFOP.
    old_produto = old_cfop = QStringLiteral("0");
    throw RecusaNota(tipo, mensagem);
}

// The recalculation comes first so that the product below uses the base and rate it leaves behind.
// A complementary note skips it and keeps the base as entered.
void ItemNotaAvulsa::DBEdit32Exit() {
    if (v_nota_complementar == 0 && ctx.editando) recalcula();
    if (!ctx.editando) return;
    // A null base or rate is stored as zero, so the item holds numbers and the value comes out as
    // 0.
    for (const char* c : {"BASE_CALCULO_PIS", "ALIQUOTA_PERCENTUAL_PIS"})
        if (item.v(c).isNull()) poe(c, 0.0);
    // The rate is a percentage: a base of 200.00 at 1.65 gives 3.30.
    poe("VALOR_PIS_NFE", n("BASE_CALCULO_PIS") * n("ALIQUOTA_PERCENTUAL_PIS") / 100);
}

void ItemNotaAvulsa::DBEdit35Exit() {
    if (v_nota_complementar == 0 && ctx.editando) recalcula();
    if (!ctx.editando) return;
    for (const char* c : {"BASE_CALCULO_COFINS", "ALIQUOTA_PERCENTUAL_COFINS"})
        if (item.v(c).isNull()) poe(c, 0.0);
    poe("VALOR_COFINS_NFE", n("BASE_CALCULO_COFINS") * n("ALIQUOTA_PERCENTUAL_COFINS") / 100);
}

// ---------------------------------------------------------------- relieved ICMS

void ItemNotaAvulsa::CarregaBeneficioFiscal() {
    // Here the ICMS group is taken from the item's own product, and only benefit rows of type 'ID'
    // count. The adjustment code comes back null unless the row has the resolution flag, so
    // armazenaDesoneracao then stores null for it.
    const auto r = linha(QStringLiteral("SELECT NVL(F.POSSUI_RESOLUCAO_SEFAZ_33,0) RESOLUCAO, F.ALIQUOTA_BENEFICIO_FISCAL,"
                                        "       F.REDUCAO_BENEFICIO_FISCAL,"
                                        "       CASE WHEN NVL(F.POSSUI_RESOLUCAO_SEFAZ_33,0) <> 0 THEN F.CODIGO_AJUSTE END CODIGO_AJUSTE"
                                        "  FROM KARVO_VEN.ITEM_GRUPO_ICMS I"
                                        "  JOIN KARVO_VEN.GRUPO_ICMS_BENEFICIO_FISCAL F ON F.SEQUENCIAL_ITEM_GRUPO_ICMS = I.SEQUENCIAL_ITEM_GRUPO_ICMS"
                                        "  JOIN KARVO_VEN.PRODUTO P ON P.SEQUENCIAL_GRUPO_ICMS = I.SEQUENCIAL_GRUPO_ICMS"
                                        " WHERE P.CODIGO_PRODUTO = :P AND F.BENEFICIO_FISCAL = 'ID'"
                                        "   AND I.DESTINO = :D AND I.SEQUENCIAL_CATEGORIA_PEDIDO = :C"),
                         {{"P", item.v("CODIGO_PRODUTO")}, {"D", regiaoCliente()}, {"C", notaV("SEQUENCIAL_CATEGORIA_PEDIDO")}});
    if (r.isEmpty()) return;
    V_PossuiResolucaoSefaz_33 = r.value("RESOLUCAO").toInt();
    V_AliquotaBeneficioFiscal = r.value("ALIQUOTA_BENEFICIO_FISCAL").toDouble();
    V_ReducaoBeneficioFiscal = r.value("REDUCAO_BENEFICIO_FISCAL").toDouble();
    V_CodigoAjusteIcmsDesonerado = r.value("CODIGO_AJUSTE").toString();
}

// Chooses one of three ways to get the value: the tax-benefit formula, a percentage of the item
// total, or a percentage of the ICMS base. If none applies, the stored value stays as it is.
void ItemNotaAvulsa::CalculaValorDesoneracao() {
    const auto c = linha(QStringLiteral("SELECT SUFRAMA, DATA_VALIDADE_SUFRAMA, NVL(ORGAO_PUBLICO,0) ORGAO_PUBLICO"
                                        "  FROM KARVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C"),
                         {{"C", notaV("CODIGO_CLIENTE")}});
    const QDate saida = dia(notaV("DATA_SAIDA")), validade = dia(c.value("DATA_VALIDADE_SUFRAMA"));
    // A Suframa registration counts up to and including its last valid day, compared with the
    // note's departure date. If either date is missing or unreadable, the client is treated as
    // having none.
    const bool suframa = !vazio(c.value("SUFRAMA")) && saida.isValid() && validade.isValid() && saida <= validade &&
                         v_operacao != "B";
    // The benefit formula is for clients with neither a current Suframa registration nor
    // public-body status. Those two go on to the plain percentages below, even when the resolution
    // flag is set.
    if (!suframa && c.value("ORGAO_PUBLICO").toInt() != 1 && V_PossuiResolucaoSefaz_33 != 0) {
        CalculaDesoneracaoBeneficio();
        return;
    }
    const double aliquota = n("ALIQUOTA_DESONERACAO");
    const EstadoCampo valor = campos.value("DBEditvldeson");
    // Which base is used depends on the state of the screen controls, so hiding or disabling one
    // changes the figure. A rate of 18 on a total of 250.00 gives 45.00.
    if (valor.visivel && valor.habilitado && n("VALOR_TOTAL") > 0) {
        poe("VALOR_DESONERACAO", RedondaValores(aliquota * n("VALOR_TOTAL") / 100, 2));
        return;
    }
    // Reached when the first control is hidden or disabled, or the total is not positive; the rate
    // then applies to the ICMS base instead.
    if (campos.value("edtAliquotaDesoneracao").visivel && campos.value("edtValorDesoneracao").habilitado)
        poe("VALOR_DESONERACAO", RedondaValores(aliquota * n("BASE_CALCULO_ICMS") / 100, 2));
}

// Returns the base before relief. If the note has no row in the database it returns 0, and the
// formulas that use it then come to zero as well.
double ItemNotaAvulsa::ValorBaseDesoneracao() {
    const auto r = linha(QStringLiteral("SELECT N.*, NVL(N.SEQUENCIAL_PDV, N.SEQUENCIAL_PONTO_VENDA) PONTO_VENDA,"
                                        "       C.NOTA_COMPLEMENTO"
                                        "  FROM KARVO_MAT.NOTA_SAIDA N"
                                        "  JOIN KARVO_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO"
                                        " WHERE N.SEQUENCIAL_NOTA_SAIDA = :N"),
                         {{"N", notaV("SEQUENCIAL_NOTA_SAIDA")}});
    if (r.isEmpty()) return 0;
    if (r.value("NOTA_COMPLEMENTO").toInt() == 1) return n("VALOR_TOTAL");
    // A note from a point of sale, with no coupon linked and no discount on the item, uses the
    // item total as it stands.
    if (!vazio(r.value("PONTO_VENDA")) && vazio(r.value("ID_CUPOM")) && n("DESCONTO_VALOR") == 0) return n("VALOR_TOTAL");
    // Goods sold in KG are priced by weight: 12.50 times a weight of 3.2 gives 40.00, whatever the
    // quantity says. The discount is not subtracted in this product.
    return n("VALOR_UNITARIO") * (t("CODIGO_UNIDADE_MEDIDA").toUpper() == "KG" ? n("PESO") : n("QUANTIDADE"));
}

bool ItemNotaAvulsa::EmpresaPossuiBeneficioICMS(const QString& situacao, const QVariant& empresa) {
    return s_.scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_FIS.EMPRESA_BENEFICIO_ICMS"
                                    " WHERE CODIGO_EMPRESA = :E AND CODIGO_SITUACAO_TRIBUTARIA = :S"),
                     {{"E", empresa}, {"S", situacao}})
               .toInt() > 0;
}

// Stores the value first and reads it back, so the reason and the adjustment code are written only
// when the value held by the item is positive. An empty adjustment code is stored as null rather
// than as empty text.
void ItemNotaAvulsa::armazenaDesoneracao(double valor) {
    poe("VALOR_DESONERACAO", valor);
    if (n("VALOR_DESONERACAO") > 0) {
        poe("MOTIVO_DESONERACAO_ICMS", 9);
        poe("COD_AJUSTE_ICMS_DESONERADO", V_CodigoAjusteIcmsDesonerado.isEmpty() ? QVariant() : V_CodigoAjusteIcmsDesonerado);
    }
}

// Clears the value together with its reason and adjustment code, so that neither is left without
// an amount. When there is no positive value, nothing is touched.
void ItemNotaAvulsa::limpaDesoneracao() {
    if (n("VALOR_DESONERACAO") <= 0) return;
    poe("VALOR_DESONERACAO", 0.0);
    poe("MOTIVO_DESONERACAO_ICMS", QVariant());
    poe("COD_AJUSTE_ICMS_DESONERADO", QVariant());
}

// Computes the relieved ICMS from the members set by SituacaoIcmsSai and CarregaBeneficioFiscal,
// so both must have run for the current item. In all three branches, no benefit clears the relief,
// while a benefit without the resolution leaves the stored value alone.
void ItemNotaAvulsa::CalculaDesoneracaoBeneficio() {
    if (n("VALOR_TOTAL") <= 0) return;
    const double B = ValorBaseDesoneracao(), A = n("ALIQUOTA_DESONERACAO"), R = n("REDUCAO_BASE_ICMS");
    // The company table is queried only when the first two conditions hold, thanks to the short
    // circuit. A true result also guarantees A > 0 for the formulas below.
    const bool beneficio = V_exige_beneficio_fiscal_icms == 1 && A > 0 &&
                           EmpresaPossuiBeneficioICMS(V_CodigoSituacaoTributaria, notaV("CODIGO_EMPRESA"));
    // A rate of 100 or more leaves no divisor: nothing is computed.
    if (beneficio && A >= 100) return;
    // B is taken as net of the tax, so it is first grossed up: B = 820 and A = 18 give 820 / 0.82
    // = 1000, and 18% of that is 180. Without a benefit, A may be 100 and the division by zero
    // gives an infinite or undefined number, but each branch then leaves before using it.
    const double bruto = B / (1 - A / 100) * (A / 100);
    if (V_CodigoTipoTributacao == 2) {
        if (!beneficio) return limpaDesoneracao();
        if (V_PossuiResolucaoSefaz_33 != 1) return;
        armazenaDesoneracao(bruto);
    } else if (V_CodigoTipoTributacao == 1) {
        if (!beneficio) return limpaDesoneracao();
        if (V_PossuiResolucaoSefaz_33 != 1) return;
        // With a reduced base the tax falls only on the part that remains. For B = 820, A = 18 and
        // R = 50 the effective rate is 9%, so 820 * 0.91 / 0.82 = 910, and less 820 that leaves
        // 90, half of the unreduced 180. A zero R would give 0, so it clears the relief instead.
        if (V_Diferimento == 0 && V_CodigoTipoReducao > 0) {
            if (A > 0 && R > 0) armazenaDesoneracao(B * (1 - (A / 100) * (1 - R / 100)) / (1 - A / 100) - B);
            else limpaDesoneracao();
        } else if (A <= 0 || V_Diferimento != 1) {
            // Type 1 with neither a deferral nor a reduction type has no relief. With
            // V_Diferimento at 1 the full formula applies, whatever the reduction type.
            limpaDesoneracao();
        } else {
            armazenaDesoneracao(bruto);
        }
    } else {
        // Takes in the remaining taxation types, including the 0 that stands for a null type in
        // the register.
        if (!beneficio) return limpaDesoneracao();
        if (V_PossuiResolucaoSefaz_33 != 1) return;
        if (A <= 0) limpaDesoneracao();
        else armazenaDesoneracao(bruto);
    }
}

// Refuses 100 and above because the formulas divide by 1 - A / 100, which would be zero or
// negative. The focus is set before the throw so that the user returns to the field that was
// passed in.
void ItemNotaAvulsa::validaAliquotaDesoneracao(const QString& campo) {
    if (n("ALIQUOTA_DESONERACAO") < 100) return;
    foco = campo;
    throw RecusaNota(RecusaNota::Tipo::Erro, QStringLiteral("A alíquota de desoneração deve ser menor que 100%."), campo);
}

}  // namespace invoices
