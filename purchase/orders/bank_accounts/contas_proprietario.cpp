/*
 * Lists the bank accounts of one entity in the global search and copies the chosen one into a
 * dataset. SqlContasProprietario writes the query for either list, EscolheContaProprietario binds
 * the entity and passes the text to EscolheNaPesquisaGlobal, and the row that comes back is what
 * PoeContaEscolhida spreads over the fields. The row travels as a plain list indexed by
 * ColunaConta, so the select list and that enum have to change together; otherwise values land in
 * the wrong fields.
 */
#include "purchase/orders/bank_accounts/contas_proprietario.h"

#include "framework/routines/u_karvo_lookups.h"
#include "framework/search/dialogos_globais.h"
#include "framework/search/pesquisa_global.h"

#include <data/data.h>
#include <ui/form.h>

#include <memory>

namespace purchase {

namespace {

// The supplier's bank data, unless an account of the owner holds exactly it.
const char* kSemContaIgual = R"(NOT EXISTS (SELECT 1 FROM KARVO_FIN.CONTA_CORRENTE_ENTIDADE R
                     WHERE R.ID_ENTIDADE = F.ID_ENTIDADE AND R.CODIGO_BANCO = F.CODIGO_BANCO
                       AND R.AGENCIA = F.CODIGO_AGENCIA AND NVL(R.DIGITO_AGENCIA, ' ') = NVL(F.DIGITO_AGENCIA, ' ')
                       AND R.CONTA = F.CONTA_CORRENTE_FORNECEDOR
                       AND NVL(R.DIGITO_CONTA, ' ') = NVL(F.DIGITO_CONTA_CORRENTE, ' ')))";

// X is the alias of the union in SqlContasProprietario, and these names are the ones its first
// branch gives. The eleven columns stand in the order of ccBanco to ccTipoPessoa.
const char* kColunas = R"(X."Banco", X."Descrição", X."Agência", X."Dígito Agência", X."Conta", X."Dígito Conta",
       X."Favorecido", X."CNPJ/CPF", X."Código Favorecido", X."Tipo Conta", X."Tipo Pessoa")";

}  // namespace

QString SqlContasProprietario(ListaContas lista) {
    // The flag switches the document column, the join that supplies the account key, and the extra
    // output column. Both branches keep thirteen columns in either case, as UNION ALL requires, so
    // the supplier branch fills the key with NULL for the advance.
    const bool link = lista == ListaContas::ContaFavorecido;
    // (a) the active registry accounts; (b) the supplier's bank data.
    const QString contas =
        QString::fromUtf8(R"(SELECT 1 ORIGEM, C.CODIGO_BANCO "Banco", B.NOME "Descrição", C.AGENCIA "Agência",
       C.DIGITO_AGENCIA "Dígito Agência", C.CONTA "Conta", C.DIGITO_CONTA "Dígito Conta", C.NOME "Favorecido",
       %1 "CNPJ/CPF", C.ID_ENTIDADE "Código Favorecido", C.TIPO_CONTA "Tipo Conta",
       C.TIPO_PESSOA_FAVORECIDO "Tipo Pessoa", C.ID_CONTA_CORRENTE_ENTIDADE "ID Conta Corrente"
  FROM KARVO_FIN.CONTA_CORRENTE_ENTIDADE C
  JOIN KARVO_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO
  JOIN KARVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE
 WHERE C.ID_ENTIDADE = :ENTIDADE AND C.ATIVA = 1)")
            .arg(link ? "C.CNPJ_CPF_FAVORECIDO" : "E.CPF_CNPJ");
    // The link lists the supplier's data once per active account of the owner
    // at the supplier's bank, with that account's key.
    const QString fornecedor =
        QString::fromUtf8(R"(SELECT 2, F.CODIGO_BANCO, B.NOME, F.CODIGO_AGENCIA, F.DIGITO_AGENCIA,
       F.CONTA_CORRENTE_FORNECEDOR, F.DIGITO_CONTA_CORRENTE, F.RAZAO_SOCIAL, F.CGC, F.ID_ENTIDADE, F.TIPO_CONTA, 'J',
       %1
  FROM KARVO_MAT.FORNECEDOR F
  JOIN KARVO_FIN.BANCO B ON B.CODIGO_BANCO = F.CODIGO_BANCO%2
 WHERE F.ID_ENTIDADE = :ENTIDADE AND )")
            .arg(link ? "A.ID_CONTA_CORRENTE_ENTIDADE" : "NULL",
                 link ? "\n  JOIN KARVO_FIN.CONTA_CORRENTE_ENTIDADE A ON A.ID_ENTIDADE = F.ID_ENTIDADE "
                        "AND A.CODIGO_BANCO = F.CODIGO_BANCO AND A.ATIVA = 1"
                      : "") +
        QString::fromUtf8(kSemContaIgual);
    // ROW_NUMBER uses the same sort as the final ORDER BY, so the numbers run down the list in
    // step with the rows. ORIGEM comes first, which puts registry accounts (1) before supplier
    // data (2).
    return QString::fromUtf8("SELECT /*PRG# 3362*/ ") + QString::fromUtf8(kColunas) +
           (link ? QString::fromUtf8(", X.\"ID Conta Corrente\"") : QString()) +
           QString::fromUtf8(",\n       ROW_NUMBER() OVER (ORDER BY X.ORIGEM, X.\"Banco\", X.\"Agência\", X.\"Conta\") "
                             "\"Nº\"\n  FROM (") +
           contas + "\n UNION ALL\n" + fornecedor + ") X\n ORDER BY X.ORIGEM, X.\"Banco\", X.\"Agência\", X.\"Conta\"";
}

QVariantList EscolheNaPesquisaGlobal(QWidget* owner, const QString& sql, const hostdb::Params& valores, int ResultField,
                                     bool WordSearch, int colunas) {
    // The shared dialog is used when it exists, and proprio then stays null and frees nothing. A
    // dialog created here is freed on each way out, exceptions included.
    TF_PesquisaGlobal* dialogo = F_PesquisaGlobal;
    std::unique_ptr<TF_PesquisaGlobal, void (*)(TF_PesquisaGlobal*)> proprio(nullptr,
                                                                             [](TF_PesquisaGlobal* f) { f->Free(); });
    if (!dialogo) {
        dialogo = TForm::Create<TF_PesquisaGlobal>(owner);
        proprio.reset(dialogo);
    }
    dialogo->Query->Close();
    dialogo->Query->SQL().setText(sql);
    for (const auto& [nome, valor] : valores) dialogo->Query->ParamByName(nome)->setValue(valor);
    dialogo->ResultField = ResultField;
    dialogo->WordSearch = WordSearch;
    // A cancelled search gives an empty list, so callers test for that before indexing it.
    if (dialogo->Open().isNull()) return {};
    QVariantList linha;
    // GetResults counts from 1 and the list from 0: column 1 becomes linha[ccBanco].
    for (int i = 1; i <= colunas; ++i) linha << dialogo->GetResults(i);
    return linha;
}

QVariantList EscolheContaProprietario(QWidget* owner, ListaContas lista, const QVariant& entidade) {
    // The row number is the last column.
    const int colunas = lista == ListaContas::ContaFavorecido ? ccIdConta + 1 : ccIdConta;
    // ccIdConta is 11, so the advance reads 11 columns and takes the row number, column 12, as its
    // result field; the link reads 12 and takes column 13.
    return EscolheNaPesquisaGlobal(owner, SqlContasProprietario(lista), {{"ENTIDADE", entidade}}, colunas + 1, false,
                                   colunas);
}

// Needs a chosen row with at least the columns up to ccTipoPessoa, and a dataset that accepts
// field writes.
void PoeContaEscolhida(TDataSet& d, const QVariantList& c, const CamposConta& campos) {
    auto poe = [&d](const char* campo, const QVariant& v) { d.FieldByName(QString::fromUtf8(campo))->setValue(v); };
    poe(campos.favorecido, c[ccFavorecido]);
    poe("CNPJ_CPF_FAVORECIDO", c[ccCnpjCpf]);
    poe(campos.banco, c[ccBanco]);
    poe(campos.agencia, c[ccAgencia]);
    poe("DIGITO_AGENCIA", c[ccDigitoAgencia]);
    poe(campos.conta, c[ccConta]);
    poe(campos.digitoConta, c[ccDigitoConta]);
    // A null type stays null; anything else is stored as text.
    poe("TIPO_CONTA", c[ccTipoConta].isNull() ? QVariant() : QVariant(c[ccTipoConta].toString()));
    poe("TIPO_PESSOA_FAVORECIDO", c[ccTipoPessoa]);
    d.FieldByName("CNPJ_CPF_FAVORECIDO")->setEditMask(MascaraDaEntidade(c[ccCodigoFavorecido]));
}

QString MascaraDaEntidade(const QVariant& entidade) {
    // Any kind other than "F", an empty one included, gets the CNPJ mask.
    const QString tipo = BuscaCampo("KARVO_VEN.ENTIDADE", "TIPO_ENTIDADE", "ID_ENTIDADE", {}, entidade).toString();
    return RetornaConfiguracao(tipo == QLatin1String("F") ? "MASCARA_CPF" : "MASCARA_CNPJ").toString();
}

}  // namespace purchase
