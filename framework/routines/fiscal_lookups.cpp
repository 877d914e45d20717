/*
 * Answers fiscal and registration questions by running one or two queries per call and turning the
 * first row into a bool, number or text. Values are bound; the few pieces joined to the SQL text
 * are a procedure name, a list of literals and a column name, each checked or taken from a fixed
 * table first. What a missing row means differs from method to method, so that fallback is part of
 * each one's contract. Some methods also show messages, and IntegraProtheus runs a stored
 * procedure. No results are kept between calls.
 */
#include "framework/routines/fiscal_lookups.h"

#include "framework/routines/sql_guard.h"
#include "framework/routines/temp_query.h"

#include "ui/guard.h"
#include "ui/services.h"

namespace {

using routines::consulta;

// Opens the query as well as testing it. It stays on its first row, which is how IntegraProtheus
// can read the field right afterwards.
bool temLinha(TQuery& q) {
    q.Open();
    return !q.Eof();
}

}  // namespace

// An integration counts as active once an entry whose name contains PROTHEUS, in any case, has a
// URL filled in.
bool IntegracaoProtheusAtiva() {
    auto q = consulta({" SELECT 1 ", "   FROM KARVO_MAT.INTEGRACAO_API I ", "  WHERE UPPER(I.NOME) LIKE '%PROTHEUS%'  ",
                       "    AND I.URL IS NOT NULL "});
    return temLinha(*q);
}

// The resource name must match in full and the API name may be just a part of the stored one; case
// is ignored in both. The API also needs a URL.
bool RecursoIntegracaoHabilitado(const QString& nomeApi, const QString& nomeRecurso) {
    auto q = consulta({" SELECT 1 ", "   FROM KARVO_MAT.INTEGRACAO_API IA, KARVO_MAT.INTEGRACAO_RECURSO IR ",
                       "  WHERE IA.ID_INTEGRACAO_API = IR.ID_INTEGRACAO_API ",
                       "    AND upper(ir.nome_recurso) = upper(:NomeRecurso) ",
                       "    AND upper(ia.nome) LIKE '%' || upper(:nomeApi) || '%' ", "    AND ia.url IS NOT NULL "});
    q->ParamByName("NomeRecurso")->setAsString(nomeRecurso);
    q->ParamByName("nomeApi")->setAsString(nomeApi);
    return temLinha(*q);
}

// Looks up the stored procedure configured for the resource and runs it with the record's id and
// an operation letter. False comes with a message, whether the resource is not configured or the
// call failed.
bool IntegraProtheus(TRecursoIntegracaoProtheus recurso, const QString& id, int operacao, const QString& extra) {
    const QString nome = NomeRecursoIntegracao(recurso);
    auto q = consulta(
        {" SELECT IR.STORED_PROCEDURE ", "   FROM KARVO_MAT.INTEGRACAO_API IA, KARVO_MAT.INTEGRACAO_RECURSO IR ",
         "  WHERE IA.ID_INTEGRACAO_API = IR.ID_INTEGRACAO_API ", "    AND IR.NOME_RECURSO = :NOME_RECURSO ",
         "    AND UPPER(IA.NOME) LIKE '%PROTHEUS%' ", "    AND IA.URL IS NOT NULL "});
    // Compared as it stands, so the stored name must be in capitals like those of
    // NomeRecursoIntegracao, unlike in RecursoIntegracaoHabilitado.
    q->ParamByName("NOME_RECURSO")->setAsString(nome);
    if (!temLinha(*q)) {
        MessageDlg(
            QStringLiteral("Recurso (%1) não lozalizado no Console de Integração. Por favor verifique.").arg(nome),
            mtInformation, mbOK);
        return false;
    }
    const QString procedimento = q->Fields(0)->AsString().trimmed();
    // Indexed by operacao: 0 gives I, 1 gives U, 2 gives D. A number outside 0 to 2 is sent as an
    // empty text instead of reading past the table.
    static const char letras[] = {'I', 'U', 'D'};
    // The name check is inside the try too, so an unusable procedure name ends in the same message
    // and false as a database error.
    try {
        // The procedure's name comes from the configuration table: it must be
        // a name; the values are bound.
        routines::exigeNome(procedimento, QStringLiteral("Nome de procedimento"));
        // The placeholders and the values bound below must agree: EXTRA is named in the call and
        // bound for riRECLASSIFICACAO alone, so extra has no effect for other resources.
        QString argumentos = QStringLiteral(":ID, :OPERACAO");
        if (recurso == riRECLASSIFICACAO) argumentos += QStringLiteral(", :EXTRA");
        auto b = consulta({" BEGIN ", "   " + procedimento + "(" + argumentos + ");", "END;"});
        b->ParamByName("ID")->setAsString(id);
        b->ParamByName("OPERACAO")
            ->setAsString(operacao >= 0 && operacao <= 2 ? QString(QLatin1Char(letras[operacao])) : QString());
        if (recurso == riRECLASSIFICACAO) b->ParamByName("EXTRA")->setAsString(extra);
        b->ExecSQL();
        return true;
    } catch (const std::exception& e) {
        MessageDlg(QString::fromUtf8(e.what()), mtInformation, mbOK);
        return false;
    }
}

QVariant RetornaOperacaoSTDief(const QString& tipos, double codigoNatureza, double valorImposto) {
    // A single bound value cannot stand for a list, so tipos becomes part of the SQL text. This
    // check must therefore stay ahead of the query.
    routines::exigeListaLiterais(tipos);
    // decode chooses the column by the tax value: 0 reads operacao_st_dief_sem, while 12.5 reads
    // operacao_st_dief.
    auto q = consulta(
        {" SELECT decode(:p_valorImposto, 0, o.operacao_st_dief_sem, o.operacao_st_dief) "
         "operacao_st_dief FROM karvo_mat.natureza_operacao o WHERE o.tipo_natureza in (" +
         tipos + ")" + " AND o.codigo_natureza_operacao = :p_codigo_natureza"});
    q->ParamByName("p_valorImposto")->setAsFloat(valorImposto);
    q->ParamByName("p_codigo_natureza")->setAsFloat(codigoNatureza);
    q->Open();
    // An invalid QVariant tells the caller that no operation matched the code and the types.
    return q->Eof() ? QVariant() : q->Fields(0)->Value();
}

// Goes from the customer to the state and from the state to its region code. An unknown customer,
// a blank state or a state without a row all give an empty text.
QString RegiaoUFCliente(double codigoCliente) {
    auto c = consulta({"select uf from Karvo_Fin.Cliente where codigo_cliente = :codigo_cliente"});
    c->ParamByName("codigo_cliente")->setAsFloat(codigoCliente);
    c->Open();
    const QString uf = c->Eof() ? QString() : c->Fields(0)->AsString().trimmed();
    if (uf.isEmpty()) return {};
    auto e = consulta({"select codigo_regiao_uf from karvo_mat.estado where uf = :uf"});
    e->ParamByName("uf")->setAsString(uf);
    e->Open();
    return e->Eof() ? QString() : e->Fields(0)->AsString();
}

// Needs both the flag in the table and one of four endings in the code itself.
bool TributacaoMonofasica(const QString& situacaoTributaria) {
    auto q = consulta({"select 1 from karvo_fis.situacao_tributaria st",
                       " where st.codigo_situacao_tributaria = :codigo", "   and nvl(st.tributacao_monofasica,0) = 1"});
    q->ParamByName("codigo")->setAsString(situacaoTributaria);
    // The code must have at least three characters: "061" goes on to the ending test and passes,
    // while a bare "61" is refused even if the table flags it.
    if (!temLinha(*q) || situacaoTributaria.size() < 3) return false;
    static const QStringList finais = {"02", "15", "53", "61"};
    return finais.contains(situacaoTributaria.right(2));
}

// The package function decides; its number is passed on as an integer, and 0 stands for no row.
int TributacaoMonofasicaProduto(const QString& tipo, double sequencialProduto) {
    auto q = consulta(
        {"select karvo_ven.pkg_produto_origem_combustivel.produto_tributacao_monofasica"
         "(:sequencial_produto, :tipo) monofasica from karvo.dual"});
    q->ParamByName("sequencial_produto")->setAsFloat(sequencialProduto);
    q->ParamByName("tipo")->setAsString(tipo);
    q->Open();
    return q->Eof() ? 0 : int(q->Fields(0)->AsInteger());
}

// The unit belongs to the fiscal classification, not to the product, so a product without a
// classification gives an empty text, just as an unknown product does.
QString UnidadeTributavelProduto(double sequencialProduto) {
    auto q = consulta({"select cf.unidade_tributavel", "  from karvo_ven.produto p, karvo_fis.classificacao_fiscal cf",
                       " where p.id_classificacao_fiscal = cf.id_classificacao_fiscal",
                       "   and p.sequencial_produto = :sequencial_produto"});
    q->ParamByName("sequencial_produto")->setAsFloat(sequencialProduto);
    q->Open();
    return q->Eof() ? QString() : q->Fields(0)->AsString();
}

// The package function works on the product's sequence number, so the query runs over the product
// table to translate the code. An unknown code gives no row and therefore 0.
int SomaIpiBaseIcmsProduto(const QString& codigoProduto, double sequencialCategoriaPedido, double codigoCliente) {
    auto q = consulta(
        {"select karvo_mat.pkg_item_nota_servico.soma_ipi_base_calculo_icms"
         "(:sequencial_categoria_pedido, :codigo_cliente, p.sequencial_produto) soma",
         "  from karvo_ven.produto p", " where p.codigo_produto = :codigo_produto"});
    q->ParamByName("sequencial_categoria_pedido")->setAsFloat(sequencialCategoriaPedido);
    q->ParamByName("codigo_cliente")->setAsFloat(codigoCliente);
    q->ParamByName("codigo_produto")->setAsString(codigoProduto);
    q->Open();
    return q->Eof() ? 0 : int(q->Fields(0)->AsInteger());
}

// The package function's number is returned unchanged; its meaning is left to the caller.
int VerificaLiberacaoVencimento(const QString& numeroTitulo, const QString& usuarioLiberado, double codigoEmpresa,
                                double codigoFornecedor, const QDateTime& dataVencimento) {
    auto q = consulta(
        {"select karvo_fin.pkg_titulo_pagar.LiberacaoVencimentoPagar(:codigo_empresa, "
         ":codigo_fornecedor, :numero_titulo, :usuario_liberado, :data_vencimento) liberacao",
         "  from karvo.dual"});
    q->ParamByName("codigo_empresa")->setAsFloat(codigoEmpresa);
    q->ParamByName("codigo_fornecedor")->setAsFloat(codigoFornecedor);
    q->ParamByName("numero_titulo")->setAsString(numeroTitulo);
    q->ParamByName("usuario_liberado")->setAsString(usuarioLiberado);
    q->ParamByName("data_vencimento")->setAsDateTime(dataVencimento);
    q->Open();
    return int(q->FieldByName("liberacao")->AsInteger());
}

QString FormataNumeroTitulo(const QString& numeroTitulo, const QString& separador, const QString& formato,
                            double codigoEmpresa, const QVariant& parcela) {
    auto q = consulta(
        {"select karvo_fin.pkg_titulo_receber.formatanumerotituloreceber(:p_codigo_empresa, "
         ":p_numero_titulo, :p_parcela, :p_separador, :p_formato) retorno",
         "  from karvo.config_karvo"});
    q->ParamByName("p_codigo_empresa")->setAsFloat(codigoEmpresa);
    q->ParamByName("p_numero_titulo")->setAsString(numeroTitulo);
    // The instalment is bound as a variant, whatever type the caller holds, while the other values
    // have a fixed type.
    q->ParamByName("p_parcela")->setValue(parcela);
    q->ParamByName("p_separador")->setAsString(separador);
    q->ParamByName("p_formato")->setAsString(formato);
    q->Open();
    return q->Eof() ? QString() : q->Fields(0)->AsString();
}

// The stored flag says to skip the query, so the answer is its reverse: 1 gives false. A null
// flag, an unknown entity and the id 0 all allow the query.
bool ConsultaSefazEntidade(double idEntidade) {
    if (idEntidade == 0) return true;
    auto q = consulta(
        {"select nvl(ignorar_consulta_sefaz,0) from karvo_ven.entidade where id_entidade = :id_entidade"});
    q->ParamByName("id_entidade")->setAsFloat(idEntidade);
    q->Open();
    return q->Eof() || q->Fields(0)->AsInteger() == 0;
}

// Two levels must agree: the company's parameter for the given context, then the entity's own
// exception. "PEDIDO" with entity 0 depends on CONSULTAR_SEFAZ_PEDIDO alone.
bool ConsultaSefazCadastro(const QString& contexto, const QVariant& empresa, double idEntidade) {
    static const std::pair<const char*, const char*> flags[] = {
        {"ENTIDADE", "CONSULTAR_SEFAZ_CADASTRO"},
        {"PEDIDO", "CONSULTAR_SEFAZ_PEDIDO"},
        {"ROMANEIO", "CONSULTAR_SEFAZ_ROMANEIO"},
        {"EXPEDICAO", "CONSULTAR_SEFAZ_EXPEDICAO"},
        {"FATSAIDA", "CONSULTAR_SEFAZ_FAT_SAIDA"},
        {"OCORIGINACAO", "CONSULTAR_SEFAZ_OC_ORIGINACAO"},
        {"FATORIGINACAO", "CONSULTAR_SEFAZ_FAT_ORIGINACAO"},
    };
    QString coluna;
    for (const auto& [ctx, flag] : flags)
        if (contexto == QLatin1String(ctx)) coluna = QLatin1String(flag);
    // The comparison is exact, so an unlisted context, or one in small letters, answers false
    // without a query. It also means the column name joined below comes from the table above, not
    // from the caller.
    if (coluna.isEmpty()) return false;

    // A null or zero company stands for the session's current one, which the database package
    // supplies.
    const bool atual = empresa.isNull() || empresa.toDouble() == 0;
    auto q = consulta({"select nvl(" + coluna + ",0) consultar from KARVO_VEN.PARAMETROS",
                       atual ? QStringLiteral(" where codigo_empresa = KARVO.PKG_KARVO.Get_Empresa")
                             : QStringLiteral(" where codigo_empresa = :codigo_empresa")});
    // The placeholder exists only in the second form of the condition, so the value is bound only
    // there.
    if (!atual) q->ParamByName("codigo_empresa")->setAsFloat(empresa.toDouble());
    q->Open();
    // The parameter has to be exactly 1; a company without a parameter row counts as switched off.
    if (q->Eof() || q->Fields(0)->AsInteger() != 1) return false;
    return ConsultaSefazEntidade(idEntidade);
}

// Permission is shown by a normal return; there is no result to test. A refusal shows the warning
// and then calls Abort().
void PermiteFaturarCTe() {
    auto q = consulta({"Select nvl(cte_permitir_faturar,1) cte_permitir_faturar", "  from karvo_rh.funcionario",
                       " where username = TRIM(User) "});
    q->Open();
    // An employee whose permission is null counts as allowed through the nvl, but a database user
    // without an employee row is refused.
    if (!q->Eof() && q->Fields(0)->AsInteger() != 0) return;
    MessageDlg(QStringLiteral("O seu Usuário não tem Permissão para Manifestar um CTe (Cadastro de Funcionário aba "
                              "\"Permissões\" sub-aba \"CTe\". Por Favor Verifique!"),
               mtWarning, mbOK);
    Abort();
}

bool CategoriaPedidoAtiva(double sequencialCategoriaPedido) {
    // Zero stands for no category chosen and passes without a query.
    if (sequencialCategoriaPedido == 0) return true;
    auto q = consulta({" Select Ativa ", "   from karvo_ven.categoria_pedido ",
                       "  where sequencial_categoria_pedido = :sequencial_categoria_pedido"});
    q->ParamByName("sequencial_categoria_pedido")->setAsFloat(sequencialCategoriaPedido);
    q->Open();
    if (q->Eof()) {
        Application.MessageBox(QStringLiteral("Categoria não cadastrada!"), QStringLiteral("Atenção"), MB_ICONWARNING);
        return false;
    }
    // A null Ativa counts as active; just an explicit 0 blocks the category. An unknown one was
    // already refused above with its own message.
    if (!q->Fields(0)->IsNull() && q->Fields(0)->AsInteger() == 0) {
        Application.MessageBox(QStringLiteral("Atenção! Esta categoria está desativada!"), QStringLiteral("Atenção"),
                               MB_ICONERROR);
        return false;
    }
    return true;
}
