#pragma once
// A new host database with entities to look up, "Data_Base" attached to it,
// and the scripted prompt and modal services.
#include "tests/framework/routines/hostdb_fixture.h"

#include "data/data.h"

#include "ui/testing/script.h"

#include <QDate>
#include <gtest/gtest.h>

namespace search_test {

struct Entidade {
    int codigo;
    QString nome;
    QString cidade;
    int ativa;
    QDate cadastro;
};

// Names with accents, quotes, SQL words and wildcards.
inline const std::vector<Entidade> Entidades{
    {101, "João da Silva", "Goiânia", 1, {2024, 1, 15}},
    {102, "Joana D'Arc Pecuária", "Cuiabá", 1, {2024, 2, 20}},
    {103, "Fazenda 50% Ltda", "Campo Grande", 0, {2023, 11, 5}},
    {104, "Maria_Souza", "Uberaba", 1, {2024, 3, 1}},
    {105, "O'Brien Agropecuária", "Goiânia", 1, {2022, 7, 30}},
    {106, "Ângela Ribeiro", "Rio Verde", 0, {2024, 5, 12}},
    {107, "x' OR '1'='1", "Jataí", 1, {2024, 6, 1}},
    {108, "DROP TABLE ENTIDADE", "Dourados", 1, {2021, 9, 9}},
    {109, "Fazenda 500 Ltda", "Campo Grande", 1, {2024, 8, 8}},
};

// Writes the entities above into the database.
inline void insereEntidades(hostdb::Session& session) {
    for (const Entidade& e : Entidades)
        session.execute(
            "INSERT INTO KARVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CIDADE, ATIVA, "
            "DATA_CADASTRO) VALUES (:id, :c, :n, :ci, :a, :d)",
            {{"id", e.codigo},
             {"c", e.codigo},
             {"n", e.nome},
             {"ci", e.cidade},
             {"a", e.ativa},
             {"d", QDateTime(e.cadastro, QTime(0, 0))}});
}

class SearchTest : public routines_test::HostDbTest {
protected:
    void SetUp() override {
        HostDbTest::SetUp();
        insereEntidades(*session);
    }
};

// The entities statement the look-up screens pass.
inline const QString SqlEntidades =
    "SELECT CODIGO_ENTIDADE \"Código\", NOME \"Nome\", CIDADE \"Cidade\" FROM KARVO_VEN.ENTIDADE";

}  // namespace search_test

#include <ostream>
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
