#include "edoc/shared/tx2.h"

#include "framework/routines/text_sql.h"

#include <data/dataset.h>
#include <data/fields.h>

#include <openssl/evp.h>
#include <openssl/sha.h>

namespace edoc::tx2 {

void adicionarCamposTX2(QStringList& linhas, const TDataSet& query) {
    const int ultimo = query.FieldCount() - 1;
    for (int i = 0; i < ultimo; ++i) {
        const TField* campo = query.Fields(i);
        if (campo->IsNull()) continue;
        linhas << campo->FieldName() + QLatin1Char('=') + TextoEmUmaLinha(campo->AsString()).trimmed();
    }
}

void adicionarParteTX2(QStringList& linhas, const QString& grupo, const TDataSet& query) {
    linhas << incluirParte(grupo);
    adicionarCamposTX2(linhas, query);
    linhas << salvarParte(grupo);
}

void adicionarPartesTX2(QStringList& linhas, const QString& grupo, TDataSet& query) {
    for (; !query.Eof(); query.Next()) adicionarParteTX2(linhas, grupo, query);
}

QString chaveDoId(const QString& idA03) { return idA03.mid(3, 44).trimmed(); }

namespace {

QByteArray sha1Hex(const QString& codigo, const QString& chave) {
    const QByteArray texto = (codigo + chave).toUtf8();
    unsigned char digest[SHA_DIGEST_LENGTH];
    unsigned int tamanho = 0;
    EVP_Digest(texto.constData(), size_t(texto.size()), digest, &tamanho, EVP_sha1(), nullptr);
    return QByteArray(reinterpret_cast<const char*>(digest), int(tamanho)).toHex();
}

}  // namespace

QString hashCSRT(const QString& codigo, const QString& chave) { return QString::fromLatin1(sha1Hex(codigo, chave)); }

QString hashCSRTBase64(const QString& codigo, const QString& chave) {
    return QString::fromLatin1(sha1Hex(codigo, chave).toBase64());
}

}  // namespace edoc::tx2
