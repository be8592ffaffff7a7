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
  "10012": ["宝石", "押注游戏，没有庄家。每局先有限时的下注阶段：选好筹码，点击八个押注区域即可下注，每个区域有押注上限。下注结束后开奖：灯光沿一圈二十七盏灯跑动，停下的那盏灯决定中奖区域，有时还会再跑出最多四道额外灯光，各中一个区域；三个符号转轮也随之停下。押中中奖区域的玩家赢得游戏币，本局输赢显示在桌旁。"]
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
