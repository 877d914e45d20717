#pragma once
// The TX2 of one or more NF-e as the authority's XML: each field line placed
// by the layout table (its key, the frame it stands in, its path), command
// lines opening documents, items, groups and billing records. Lines that are
// no field (the printer, the e-mail lines, "ignorarmodo") are instructions.

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace edoc::nfe {

class ErroConversao : public std::runtime_error {
public:
    explicit ErroConversao(const QString& m) : std::runtime_error(m.toStdString()) {}
};

struct NotasConvertidas {
    QStringList notas;  // one NFe element each, unsigned
    QStringList instrucoes;  // key=value, in the order read
};

// The layout of the version ("pl_009": NF-e 4.00). An unknown version, an
// unknown key (named with its line), a field outside its frame or frames
// that do not close raise ErroConversao.
NotasConvertidas converterTX2NFe(const QString& tx2, const QString& versao);

// The same engine over another layout table (its text, kept for the
// program's life): INCLUIR opens a document whose frame is `raizDocumento`,
// written as that element in namespace `ns`.
NotasConvertidas converterTX2PorLayout(const QString& tx2, const char* layout, const QString& raizDocumento,
                                       const QString& ns);

// A record of sections ("incluir<frame>" ... "salvar<frame>") in the
// engine's commands: the frame `quadroDocumento` opens a document (its
// "salvar" only ends the header, the document closes before the next one or
// at the end of the text), every other frame is an INCLUIRPARTE group.
QString comandosPorSecoes(const QString& tx2, const QString& quadroDocumento);

// One document of a record in sections (`quadroDocumento` as in
// comandosPorSecoes) by `layout`; a refusal names the document by `especie`
// and the value of its `campoNumero` line ("CTe 101: ..."), and a text
// with no document or several is refused naming the kind (`nome`, "CT-e").
struct UmDocumento {
    const char* layout;
    QString quadroDocumento, raizDocumento, ns, especie, campoNumero, nome;
};
QString converterUmDocumento(const QString& tx2, const UmDocumento& d);

// The value of the text's first `campo=` line (any case), empty when none.
QString campoTX2(const QString& tx2, const QString& campo);

}  // namespace edoc::nfe
