#include "interest/rates.hpp"
#include "interest/solver.hpp"
#include "schedule/test_support.hpp"

#include <gtest/gtest.h>

namespace {

using namespace runtime::literals;
using runtime::decimal;
using runtime::long_t;

// An engine whose schedule is one loan of 1000 repaid by 1100 one period later.
void un_periodo(schedule::u_cuadro& e) {
    auto& rec = *e.ids_rec;
    rec.reset();
    const long_t a = rec.insertrow(0);
    rec.set_item(a, "pendiente", runtime::nullable<decimal>(1000_dec));
    rec.set_item(a, "potencia", runtime::nullable<decimal>(0_dec));
    const long_t b = rec.insertrow(0);
    rec.set_item(b, "anual", runtime::nullable<decimal>(1100_dec));
    rec.set_item(b, "potencia", runtime::nullable<decimal>(1_dec));
    e.ic_veces_any = 12_dec;
}

TEST(uf_tae, one_period_loan) {
    const struct {
        const char* caso;
        decimal apertura;
        decimal tasa;
    } casos[] = {
        {"no commission", 0_dec, 0.100006103515625_dec},
        {"commission of 10", 10_dec, 0.111114501953125_dec},
    };

    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        schedule::u_cuadro e;
        un_periodo(e);
        const auto tae = e.uf_tae(c.apertura);
        const auto& poli = *e.ids_tae;
        ASSERT_EQ(poli.rowcount(), 3);
        EXPECT_EQ(poli.getitemdecimal(1, "factor").value(), c.apertura);
        EXPECT_EQ(poli.getitemdecimal(2, "factor").value(), -1000_dec);
        EXPECT_EQ(poli.getitemdecimal(3, "factor").value(), 1100_dec);
        EXPECT_EQ(poli.getitemdecimal(3, "potencia").value(), 1_dec);
        EXPECT_TRUE(e.ib_tae_encontrada);
        EXPECT_EQ(tae.value(), interest::f_tae(c.tasa, 12_dec).value());
        EXPECT_EQ(e.ic_tae.value(), tae.value());
    }
}

TEST(uf_tae, a_second_call_replaces_the_polynomial) {
    schedule::u_cuadro e;
    un_periodo(e);
    e.uf_tae(10_dec);
    e.uf_tae(0_dec);
    ASSERT_EQ(e.ids_tae->rowcount(), 3);
    EXPECT_EQ(e.ids_tae->getitemdecimal(1, "factor").value(), 0_dec);
}

TEST(uf_tae, no_root_is_flagged_and_converted_all_the_same) {
    schedule::u_cuadro e;
    un_periodo(e);
    e.ids_rec->deleterow(2); // only the loan: (0, 0), (-1000, 0)
    const auto tae = e.uf_tae(0_dec);
    EXPECT_FALSE(e.ib_tae_encontrada);
    ASSERT_EQ(e.ids_tae->rowcount(), 2);
    runtime::nullable<decimal> sobrante;
    EXPECT_FALSE(interest::f_polinomioresuelve(*e.ids_tae, sobrante));
    EXPECT_EQ(tae.value(), interest::f_tae(sobrante, 12_dec).value());

    // A null receipt makes the polynomial null: no root either.
    un_periodo(e);
    e.ids_rec->set_item(2, "anual", runtime::nullable<decimal>());
    e.uf_tae(0_dec);
    EXPECT_FALSE(e.ib_tae_encontrada);
}

} // namespace
