<!DOCTYPE html>
<html lang="zh-CN">
<head><meta charset="utf-8"><title>游戏规则</title><link rel="stylesheet" href="/style.css"></head>
<body>
<header><h1 id="name">游戏规则</h1><p>本地测试大厅 · 游戏规则</p></header>
<main><section><h2>玩法说明</h2><p id="rule">没有找到这个游戏的规则。</p></section>
<section><a href="/">返回大厅首页</a></section></main>
<script>
// One page for every game: the game is the page's "id".
const rules = {
  "10011": ["百人牛牛", "庄家与四门闲家各发五张牌，比牌型大小，闲家押注哪一门，就与庄家比那一门的牌。"],
  "10001": ["梭哈", "每人先发一张暗牌、一张明牌，之后每轮再发一张明牌并下注，五张牌比牌型，牌型大者赢得底池。"],
  "10021": ["二人麻将", "两人对局，使用一副麻将牌，先和牌者胜，番数决定得分。"],
  "10034": ["小九", "每人两张牌，点数相加取个位，九点最大；对子大于点数。"],
  "10031": ["车标", "转盘停在哪一个车标，押中该车标的玩家按倍数赢分。"],
  "10012": ["宝石", "交换相邻宝石，连成三个或更多即可消除得分。"]
};
const found = rules[new URLSearchParams(location.search).get("id")];
if (found) {
  document.title = found[0] + " - 游戏规则";
  document.getElementById("name").textContent = found[0];
  document.getElementById("rule").textContent = found[1];
}
</script>
</body>
</html>
