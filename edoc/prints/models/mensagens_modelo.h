#pragma once
// What the document-model screens tell the user, in their own words.

#include <QString>

namespace modelos {

inline const QString kAdvertencia = QStringLiteral(".:: Advertência ::.");
inline const QString kAviso = QStringLiteral(".:: Aviso ::.");
inline const QString kConcluido = QStringLiteral("Processo Concluído!");
inline const QString kProblemasModelo = QStringLiteral("Problemas ao buscar o modelo. Verifique o cadastro de modelos!");
inline const QString kSemPrograma = QStringLiteral(
    "Não existe nenhum Software necessário para visualizar o documento!\rVerifique a instalação do Microsoft Office ou OpenOffice");
inline const QString kModeloOpenOffice = QStringLiteral(
    "Não foi possível acessar o modelo do OpenOffice.\r\nVerifique se existe layout do modelo cadastrado ou se o mesmo não está "
    "sendo visualizado!");

// A warning with its reason on a line of its own.
inline QString comMotivo(const QString& aviso, const QString& motivo) {
    return motivo.isEmpty() ? aviso : aviso + QStringLiteral("\r\n\r\n") + motivo;
}

}  // namespace modelos
