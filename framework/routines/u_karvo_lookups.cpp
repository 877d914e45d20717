/*
 * Runs small one-row SELECTs and hands back the value as a plain type, a QVariant or a parameter
 * list. Most calls follow one path: the text is built, consulta wraps it in a query of its own,
 * parameters are bound, the query is opened and its first row read, and the query is freed on
 * return, also when an exception leaves the call. Names cannot be bound as parameters, so those
 * that come from callers pass the sql_guard checks before they are joined into the text. AbreQuery
 * differs: it takes a complete text and gives the open query away.
 */
#include "framework/routines/u_karvo_lookups.h"

#include "framework/routines/sql_guard.h"
#include "framework/routines/temp_query.h"

#include "data/data.h"
#include "hostdb/hostdb.h"

#include <stdexcept>

using routines::consulta;

namespace {

// Oracle's error number for a sequence that does not exist (ORA-02289).
constexpr int kSequenciaInexistente = 2289;

QStringList textoBusca(const QString& tabela, const QString& campos, const QString& campoChave,
                       const QString& condicao) {
    routines::exigeListaTabelas(tabela);
    routines::exigeListaColunas(campos);
    routines::exigeNome(campoChave, QStringLiteral("Nome de coluna"));
    QStringList sql{"SELECT " + campos + " FROM " + tabela + " WHERE " + campoChave + " = :1"};
    if (!condicao.isEmpty()) {
        routines::exigeCondicao(condicao);
        // The parentheses keep an OR inside the condition from undoing the key test: "A = 1 OR B =
        // 2" still applies only to rows with that key.
        sql << "AND (" + condicao + ")";
    }
    return sql;
}

// First column of the first row, Null without rows.
QVariant primeiroValor(TQuery& q) {
    q.Open();
    return q.Eof() ? QVariant() : q.Fields(0)->Value();
}

QString primeiroTexto(TQuery& q) {
    q.Open();
    return q.Eof() ? QString() : q.Fields(0)->AsString();
}

}  // namespace

QVariant BuscaCampo(const QString& tabela, const QString& campo, const QString& campoChave, const QString& condicao,
                    const QVariant& valorChave) {
    auto q = consulta(textoBusca(tabela, campo, campoChave, condicao));
    q->ParamByName("1")->setAsString(valorChave.toString());
    return primeiroValor(*q);
}

std::unique_ptr<TParams> BuscaRegistro(const QString& tabela, const QString& campos, const QString& campoChave,
                                       const QString& condicao, const QVariant& valorChave) {
    auto q = consulta(textoBusca(tabela, campos, campoChave, condicao));
    // Binds the key with the type the variant holds, where BuscaCampo binds it as text.
    q->ParamByName("1")->setValue(valorChave);
    q->Open();
    if (q->Eof()) return nullptr;
    auto lista = std::make_unique<TParams>();
    for (int i = 0; i < q->FieldCount(); ++i) {
        const TField* f = q->Fields(i);
        TParam* p = lista->CreateParam(f->DataType(), f->FieldName(), ptInputOutput);
        // Null and empty text look the same to the caller from here on; the parameter keeps the
        // field's name and data type.
        p->setAsString(f->IsNull() ? QString() : f->AsString());
    }
    return lista;
}

// The query belongs to the local pointer until Open succeeds, so a failing statement frees it and
// leaves the caller's pointer as it was. On success that pointer is overwritten without freeing
// what it held before.
TQuery* AbreQuery(TQuery*& query, const QString& sql) {
    auto q = std::make_unique<TQuery>();
    q->setDatabaseName(QStringLiteral("data_base"));
    q->SQL().setText(sql);
    q->Open();
    query = q.release();
    return query;
}

QVariant RetornaConfiguracao(const QString& coluna) {
    routines::exigeNome(coluna, QStringLiteral("Nome de coluna"));
    auto q = consulta({"SELECT " + coluna + " FROM KARVO.CONFIG_KARVO"});
    return primeiroValor(*q);
}

double ProximaSequencia(const QString& sequencia) {
    const QString nome = sequencia.trimmed();
    const auto inexistente = [&nome] { return std::runtime_error(("Sequence " + nome + " não existe!").toStdString()); };
    // A text that cannot name a sequence is refused before any SQL is built.
    try {
        routines::exigeNome(nome, QStringLiteral("Nome de sequência"));
    } catch (const routines::EIdentificadorInvalido&) {
        // Replaces the guard's exception with the one used for a missing sequence, so callers
        // handle a single error for both cases.
        throw inexistente();
    }
    auto q = consulta({"SELECT " + nome + ".NEXTVAL SEQUENCIAL FROM DUAL"});
    try {
        q->Open();
    } catch (const hostdb::Error& e) {
        // Only a missing sequence is reported as one; other failures (a lost
        // connection, a locked file) reach the caller as they are.
        if (e.code() != kSequenciaInexistente) throw;
        throw inexistente();
    }
    // A double holds whole numbers exactly up to 2^53, so sequence values beyond that would lose
    // units.
    return q->FieldByName(QStringLiteral("SEQUENCIAL"))->AsFloat();
}

QDateTime DataHoraServidor() {
    auto q = consulta({R"(SELECT SYSDATE "Data" FROM DUAL)"});
    q->Open();
    return q->FieldByName(QStringLiteral("Data"))->AsDateTime();
}

QString UsuarioAtual() {
    // USER is a reserved word in Oracle, so as an alias it needs the double quotes.
    auto q = consulta({R"(select user "USER" from dual)"});
    q->Open();
    return q->FieldByName(QStringLiteral("USER"))->AsString();
}

int CodigoUsuarioAtual() {
    auto q = consulta({R"(select uid "CODIGO_USER" from dual)"});
    q->Open();
    return int(q->FieldByName(QStringLiteral("CODIGO_USER"))->AsInteger());
}

QVariant EmpresaAtual() {
    auto q = consulta({"select KARVO.PKG_KARVO.Get_Empresa EMPRESA from dual"});
    q->Open();
    const TField* f = q->FieldByName(QStringLiteral("EMPRESA"));
    // Keeps "no company set" as Null instead of turning it into company 0.
    return f->IsNull() ? QVariant() : QVariant(int(f->AsInteger()));
}

QString RazaoSocialEmpresa(double empresa) {
    // Zero or a negative code stands for all companies and is answered without a query. A positive
    // code with no row gives an empty text.
    if (empresa <= 0) return QStringLiteral("<Todas>");
    auto q = consulta({"select RAZAO_SOCIAL NOME from KARVO_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"});
    q->ParamByName("empresa")->setAsFloat(empresa);
    return primeiroTexto(*q).toUpper();
}

QString RamoAtividadeEmpresa(double empresa) {
    auto q = consulta({"SELECT RAMO_ATIVIDADE FROM KARVO_FIS.EMPRESA ", " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA "});
    q->ParamByName("CODIGO_EMPRESA")->setAsFloat(empresa);
    return primeiroTexto(*q);
}

QImage LogotipoEmpresa() {
    try {
        auto q = consulta(
            {"SELECT LOGOTIPO FROM KARVO_FIS.EMPRESA", " WHERE CODIGO_EMPRESA = KARVO.PKG_KARVO.GET_EMPRESA"});
        q->Open();
        if (q->Eof() || q->Fields(0)->IsNull()) return {};
        // The image format is detected from the bytes; data that cannot be decoded gives a null
        // image.
        return QImage::fromData(q->Fields(0)->Value().toByteArray());
    } catch (...) {
        return {};
    }
}

QString NomeInstalacao() {
    // min() without GROUP BY returns one row even from an empty table, so no test for a missing
    // row is needed.
    auto q = consulta({"select UPPER(min(name)) NAME from KARVO.parameters"});
    q->Open();
    return q->FieldByName(QStringLiteral("NAME"))->AsString();
}

int EntidadeAtiva(double idEntidade) {
    auto q = consulta({" select ativa ", "   from karvo_ven.entidade ", "  where id_entidade = :id_entidade "});
    q->ParamByName("id_entidade")->setAsFloat(idEntidade);
    q->Open();
    // An entity that is not found gives 0, the same as a row holding 0.
    return q->Eof() ? 0 : int(q->Fields(0)->AsInteger());
}

QString TraduzMensagemErro(const QString& mensagem) {
    auto q = consulta({"select karvo.pkg_erro.MENSAGEM_PKG(:mensagem) mensagem from dual"});
    q->ParamByName("mensagem")->setAsString(mensagem);
    const QString traduzida = primeiroTexto(*q);
    // Falls back to the original message when the package returns nothing or just blanks.
    return traduzida.trimmed().isEmpty() ? mensagem : traduzida;
}

void FechaQuerys(QObject* form) {
    if (!form) return;
    // Looks at direct children alone; a query owned by a nested object stays open.
    for (TQuery* q : form->findChildren<TQuery*>(Qt::FindDirectChildrenOnly))
        if (q->Active()) q->Close();
}
