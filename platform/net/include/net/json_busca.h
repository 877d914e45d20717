#pragma once
// Finding members of a parsed document: by a path of names and positions, or
// the first member of a name anywhere, in document order.

#include "net/json.h"

#include <QString>

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace net {

// One step of a path: a member's name or an array's position.
struct Passo {
    Passo(const char* n) : nome(n) {}
    Passo(int i) : indice(std::size_t(i)), posicao(true) {}
    std::string nome;
    std::size_t indice = 0;
    bool posicao = false;
};

// The value at the end of the path; nullptr when a step is missing or lands
// on the wrong kind of value.
inline const Json* membro(const Json& doc, std::initializer_list<Passo> caminho) {
    const Json* atual = &doc;
    for (const Passo& p : caminho) {
        if (p.posicao) {
            if (!atual->is_array() || p.indice >= atual->size()) return nullptr;
            atual = &(*atual)[p.indice];
        } else {
            if (!atual->is_object()) return nullptr;
            const auto it = atual->find(p.nome);
            if (it == atual->end()) return nullptr;
            atual = &*it;
        }
    }
    return atual;
}

// The first member named `nome`, searching depth first in document order (a
// member's own value before its later siblings); nullptr when there is none.
inline const Json* buscaMembro(const Json& doc, std::string_view nome) {
    if (doc.is_object()) {
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            if (it.key() == nome) return &*it;
            if (const Json* achado = buscaMembro(*it, nome)) return achado;
        }
    } else if (doc.is_array()) {
        for (const Json& e : doc)
            if (const Json* achado = buscaMembro(e, nome)) return achado;
    }
    return nullptr;
}

namespace detalhe {
struct FalhaBuscaTexto {};
inline const Json* buscaEscalar(const Json& o, const QString& nome) {
    if (!o.is_object()) throw FalhaBuscaTexto{};
    for (auto it = o.begin(); it != o.end(); ++it) {
        const Json& v = *it;
        if (v.is_object()) {
            if (const Json* achado = buscaEscalar(v, nome)) return achado;
        } else if (v.is_array()) {
            if (v.empty() || !v.front().is_object()) throw FalhaBuscaTexto{};
            if (const Json* achado = buscaEscalar(v.front(), nome)) return achado;
        } else if (QString::fromStdString(it.key()).trimmed().compare(nome, Qt::CaseInsensitive) == 0) {
            return &v;
        }
    }
    return nullptr;
}
}  // namespace detalhe

// The value of the first scalar member whose key, trimmed, equals `nome`
// without case: the text is read as 7-bit ASCII (other characters become
// '?'), members are searched depth first in document order, and of an array
// only its first element (an object) is searched. A string comes as it
// stands, another scalar as its JSON literal. Empty when none is found, the
// text is not JSON, or an array on the way is empty or holds no object first.
inline QString buscaCampoTexto(const QString& json, const QString& nome) {
    QString ascii = json;
    for (QChar& c : ascii)
        if (c.unicode() > 127) c = u'?';
    const Json doc = Json::parse(ascii.toStdString(), nullptr, false);
    if (doc.is_discarded()) return {};
    try {
        const Json* v = detalhe::buscaEscalar(doc, nome.trimmed());
        if (!v) return {};
        return v->is_string() ? QString::fromStdString(v->get<std::string>()) : QString::fromStdString(v->dump());
    } catch (const detalhe::FalhaBuscaTexto&) {
        return {};
    }
}

}  // namespace net
