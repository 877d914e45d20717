#include "framework/routines/own_connections.h"

#include "data/database.h"

namespace {
constexpr char kIsolamento[] = "karvoTxIsolation";
}

void CopiaParametrosConexao(const TDatabase& origem, TDatabase& destino, bool empresaPadrao) {
    QStringList nomes{QStringLiteral("SERVER NAME"), QStringLiteral("USER NAME"), QStringLiteral("PASSWORD")};
    if (empresaPadrao) nomes << QStringLiteral("DEFAULT COMPANY");
    for (const QString& nome : nomes) destino.Params().setValues(nome, origem.Params().Values(nome));
}

void IniciaTransacao(TDatabase& conexao, const TOpcoesTransacao& opcoes) {
    conexao.setProperty(kIsolamento, int(opcoes.Isolamento));
    conexao.StartTransaction();
}

void ConfirmaTransacao(TDatabase& conexao) { conexao.Commit(); }

void DesfazTransacao(TDatabase& conexao) { conexao.Rollback(); }

TNivelIsolamento IsolamentoTransacao(const TDatabase& conexao) {
    const QVariant v = conexao.property(kIsolamento);
    return v.isValid() ? TNivelIsolamento(v.toInt()) : niNaoEspecificado;
}
