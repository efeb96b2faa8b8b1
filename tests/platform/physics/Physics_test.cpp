/*
 * Attaches Box2D bodies to display objects in a running app and checks the link both ways: bodies
 * move their objects, and objects moved by hand move their bodies. A test makes rectangles, sets
 * their properties before addBody reads them, advances the app, and then looks at the object or at
 * the Box2D body. Display y grows downwards, so falling means a larger y, and kUnitsPerMetre
 * converts between display units and Box2D's metres.
 */
#include "platform/physics/Physics.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "platform/app/App.h"

namespace {

class PhysicsTest : public ::testing::Test {
 protected:
  // Quiet lines are still kept in logLines, which the test of refused types reads.
  PhysicsTest() : app_(pf::AppOptions{}) { app_.quietLog = true; }
  pf::Physics& physics() { return app_.physics(); }
  // The x and y given are the centre of the box, as long as its anchors are left alone.
  std::shared_ptr<pf::RectShape> box(float x, float y, float w, float h) {
    return app_.newRect(app_.stage(), x, y, w, h);
  }
  pf::App app_;
};

TEST_F(PhysicsTest, ADynamicBoxFallsAndRestsOnStaticGround) {
  EXPECT_FALSE(physics().started());
  auto ground = box(375, 1000, 750, 40);  // top edge at 980
  auto crate = box(375, 200, 60, 60);
  // Without bounce the crate settles soon enough for the resting check below.
  crate->setProperty("bounce", 0);
  ASSERT_TRUE(physics().addBody(ground, "static"));
  ASSERT_TRUE(physics().addBody(crate, "dynamic"));
  EXPECT_TRUE(physics().started());

  // The argument is in milliseconds.
  app_.advance(300);
  EXPECT_GT(crate->y, 200 + 10);  // falling
  EXPECT_GT(physics().velocity(crate.get()).y, 0);
  app_.advance(3000);
  // The crate is 60 high, so its centre rests 30 above the ground's top, at 950.
  EXPECT_NEAR(crate->y, 980 - 30, 2.0);  // resting on the ground's top
  EXPECT_NEAR(crate->x, 375, 0.5);
  EXPECT_FLOAT_EQ(ground->y, 1000);  // static bodies do not move
}

TEST_F(PhysicsTest, TheObjectsPropertiesAreTheBodysParameters) {
  auto crate = box(100, 100, 30, 90);
  crate->setProperty("density", 2.5);
  crate->setProperty("friction", 0.9);
  crate->setProperty("bounce", 0.6);
  crate->anchorX = 0;  // the box lies right of x
  // Doubles the width from 30 to 60, so with the left anchor the body must span x from 100 to 160,
  // while y stays centred and spans 55 to 145.
  crate->xScale = 2;
  ASSERT_TRUE(physics().addBody(crate, "kinematic"));
  b2Body* body = physics().body(crate.get());
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->GetType(), b2_kinematicBody);
  const b2Fixture* f = body->GetFixtureList();
  ASSERT_NE(f, nullptr);
  EXPECT_FLOAT_EQ(f->GetDensity(), 2.5f);
  EXPECT_FLOAT_EQ(f->GetFriction(), 0.9f);
  EXPECT_FLOAT_EQ(f->GetRestitution(), 0.6f);
  // In metres. Box2D pads a polygon's bounds by a thin skin, which the half-unit tolerance below
  // has to absorb.
  const b2AABB aabb = f->GetAABB(0);
  const float k = pf::Physics::kUnitsPerMetre;
  EXPECT_NEAR(aabb.lowerBound.x * k, 100, 0.5);
  EXPECT_NEAR(aabb.upperBound.x * k, 100 + 60, 0.5);
  EXPECT_NEAR(aabb.lowerBound.y * k, 100 - 45, 0.5);
  EXPECT_NEAR(aabb.upperBound.y * k, 100 + 45, 0.5);

  // Defaults when the object sets none.
  auto plain = box(0, 0, 10, 10);
  physics().addBody(plain, pf::BodyType::Static);
  const b2Fixture* d = physics().body(plain.get())->GetFixtureList();
  EXPECT_FLOAT_EQ(d->GetDensity(), 1.f);
  EXPECT_FLOAT_EQ(d->GetFriction(), 0.3f);
  EXPECT_FLOAT_EQ(d->GetRestitution(), 0.2f);
}

TEST_F(PhysicsTest, ABouncyBallComesBackUp) {
  auto ground = box(375, 1000, 750, 40);
  auto ball = box(375, 700, 40, 40);
  ball->setProperty("bounce", 0.9);
  physics().addBody(ground, "static");
  physics().addBody(ball, "dynamic");
  // The greatest y seen so far, since y grows downwards.
  float lowest = 0;
  bool roseAfter = false;
  for (int i = 0; i < 180; ++i) {
    app_.step();
    // The ball should touch down with its centre near 960. Only once it has been below 900 does a
    // climb of more than 50 from its deepest point count, so at 960 it must get back above 910.
    if (ball->y > lowest)
      lowest = ball->y;
    else if (lowest > 900 && ball->y < lowest - 50)
      roseAfter = true;
  }
  EXPECT_TRUE(roseAfter);
}

TEST_F(PhysicsTest, KinematicBodiesMoveTheirObjectsAndMovedObjectsMoveTheirBodies) {
  auto platform = box(100, 500, 100, 20);
  physics().addBody(platform, "kinematic");
  physics().setVelocity(platform.get(), {60, 0});  // units per second
  app_.advance(1000);
  // One second at 60 units per second takes it from 100 to 160.
  EXPECT_NEAR(platform->x, 160, 1.5);
  EXPECT_FLOAT_EQ(platform->y, 500);  // kinematic bodies ignore gravity

  // The game moves a static ground (a tween would): the body follows, and a crate lands there.
  auto ground = box(375, 1300, 750, 40);
  physics().addBody(ground, "static");
  // Only the object is written to, with no call to the physics. The ground's top is now at 780, so
  // the crate's centre should stop at 760; a body left behind at 1300 would let it fall on to
  // about 1260.
  ground->y = 800;
  auto crate = box(375, 600, 40, 40);
  crate->setProperty("bounce", 0);
  physics().addBody(crate, "dynamic");
  app_.advance(3000);
  EXPECT_NEAR(crate->y, 780 - 20, 2.0);
}

TEST_F(PhysicsTest, BodiesOfRemovedOrFreedObjectsGo) {
  auto a = box(100, 100, 20, 20);
  auto b = box(200, 100, 20, 20);
  physics().addBody(a, "dynamic");
  physics().addBody(b, "dynamic");
  std::weak_ptr<pf::DisplayObject> weakB = b;
  EXPECT_EQ(physics().bodyCount(), 2u);

  a->removeSelf();
  // The body of a removed object is dropped during a step, so the checks come after one.
  app_.step();
  EXPECT_FALSE(physics().hasBody(a.get()));
  EXPECT_EQ(physics().bodyCount(), 1u);

  b->removeSelf();
  b.reset();  // the body does not keep its object alive
  EXPECT_TRUE(weakB.expired());
  // The object is already freed here, so the step has to drop its body without reaching through
  // the object.
  app_.step();
  EXPECT_EQ(physics().bodyCount(), 0u);

  // A new body replaces the old one of the same object; removeBody takes it off.
  auto c = box(0, 0, 20, 20);
  physics().addBody(c, "dynamic");
  physics().addBody(c, "static");
  EXPECT_EQ(physics().bodyCount(), 1u);
  EXPECT_EQ(physics().body(c.get())->GetType(), b2_staticBody);
  // Takes effect at once, with no step before the count.
  physics().removeBody(c.get());
  EXPECT_EQ(physics().bodyCount(), 0u);
}

TEST_F(PhysicsTest, RefusesUnknownTypesAndRemovedObjects) {
  auto a = box(0, 0, 10, 10);
  // Names must match exactly: a capital letter or a trailing space is enough to be refused.
  const struct { const char* type; } bad[] = {{""}, {"Dynamic"}, {"bouncy"}, {"static "}};
  for (const auto& c : bad) {
    SCOPED_TRACE(c.type);
    EXPECT_FALSE(physics().addBody(a, c.type));
  }
  EXPECT_NE(app_.logLines().back().find("unknown body type"), std::string::npos);
  a->removeSelf();
  EXPECT_FALSE(physics().addBody(a, "static"));
  EXPECT_FALSE(physics().addBody(nullptr, "static"));
  // None of the refused calls may leave a body behind.
  EXPECT_EQ(physics().bodyCount(), 0u);

  // A zero-sized object (a point on a map) still gets a small body rather than a broken one.
  auto point = box(50, 50, 0, 0);
  EXPECT_TRUE(physics().addBody(point, "dynamic"));
  app_.advance(100);
  // Falling at all shows that the body is live and takes part in the simulation.
  EXPECT_GT(point->y, 50);
}

}  // namespace
