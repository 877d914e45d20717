#include "edoc/nfe/component/notas_nfe.h"

#include <hostdb/hostdb.h>

#include <exception>

namespace edoc::nfe {

namespace {

template <typename F>
void escreve(const char* prefixo, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        throw ErroTransmissao(QString::fromUtf8(prefixo) + QString::fromUtf8(e.what()));
    }
}

}  // namespace

void NotasNFe::setarNFeProcessamento(double id) {
    escreve("Problemas ao setar a NFe em processamento\r", [&] {
        s_.execute(QStringLiteral("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'P', "
                                  "USUARIO_TRANSMISSAO = TRIM(USER) WHERE ID_NOTA_FISCAL = :id"),
                   {{QStringLiteral("id"), id}});
        s_.execute(QStringLiteral("COMMIT"));
    });
}

void NotasNFe::setarNFeAutorizada(double id, const QString& situacao, const QString& protocolo, const QString& data) {
    if (situacao != QLatin1String("A")) return;
    escreve("Problemas ao setar a NFe para Autorizada\r", [&] {
        s_.execute(QStringLiteral("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'A', "
                                  "DATA_AUTORIZACAO = TO_DATE(:data, 'dd/MM/YYYY HH24:MI:ss'), "
                                  "NUMERO_PROTOCOLO = :protocolo WHERE ID_NOTA_FISCAL = :id"),
                   {{QStringLiteral("data"), data}, {QStringLiteral("protocolo"), protocolo}, {QStringLiteral("id"), id}});
        s_.execute(QStringLiteral("COMMIT"));
    });
}

void NotasNFe::gravarXmlNFe(double id, const QString& xml) {
    if (xml.isEmpty()) return;
    escreve("Problemas ao setar o XML na NFe!\r", [&] {
        s_.execute(QStringLiteral("UPDATE KARVO_NFE.NOTA_FISCAL SET ARQUIVO_NFE = :xml WHERE ID_NOTA_FISCAL = :id"),
                   {{QStringLiteral("xml"), xml}, {QStringLiteral("id"), id}});
    });
}

void NotasNFe::gravarReciboNFe(double id, const QString& recibo) {
    escreve("Problemas ao setar o recibo na NFe! \r", [&] {
        try {
            s_.execute(QStringLiteral("BEGIN KARVO.PKG_RPL.ENABLE_REPLICATION_MODE; END;"));
            s_.execute(QStringLiteral("UPDATE KARVO_NFE.NOTA_FISCAL SET NUMERO_RECIBO = :recibo WHERE ID_NOTA_FISCAL = :id"),
                       {{QStringLiteral("recibo"), recibo}, {QStringLiteral("id"), id}});
            s_.execute(QStringLiteral("COMMIT"));
            s_.execute(QStringLiteral("BEGIN KARVO.PKG_RPL.DISABLE_REPLICATION_MODE; END;"));
        } catch (...) {
            try {
                s_.execute(QStringLiteral("BEGIN KARVO.PKG_RPL.DISABLE_REPLICATION_MODE; END;"));
            } catch (...) {
            }
            throw;
        }
    });
}

void NotasNFe::setarNFeDigitacao(double id) {
    escreve("Problemas ao setar a NFe em digitação\r", [&] {
        s_.execute(QStringLiteral("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = :id"),
                   {{QStringLiteral("id"), id}});
        s_.execute(QStringLiteral("COMMIT"));
    });
}

void NotasNFe::denegarNFe(double id) {
    escreve("Problemas ao setar a situação da NFe para Denegada!\r", [&] {
        s_.execute(QStringLiteral("BEGIN KARVO_NFE.PKG_NOTA_FISCAL.DENEGAR_NFE_FACADE(:id); COMMIT; END;"),
                   {{QStringLiteral("id"), id}});
    });
}

void NotasNFe::validarRegraTransportadora(double id) {
    escreve("Problemas na Validação\r", [&] {
        s_.execute(QStringLiteral("BEGIN KARVO_NFE.PKG_NOTA_FISCAL.VALIDAREGRATRANSPORTADORA(:id); END;"),
                   {{QStringLiteral("id"), id}});
    });
}

QString NotasNFe::chaveAcesso(double id) {
    return s_
        .scalar(QStringLiteral("SELECT CHAVE_ACESSO_NFE FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id"),
                {{QStringLiteral("id"), id}})
        .toString()
        .trimmed();
}

QString NotasNFe::descricaoSituacao(const QString& situacao) {
    return s_
        .scalar(QStringLiteral(" SELECT substr(karvo_nfe.descricao_situacao(:situacao),1,100) descricao_situacao "
                               " from dual"),
                {{QStringLiteral("situacao"), situacao}})
        .toString();
}

}  // namespace edoc::nfe
